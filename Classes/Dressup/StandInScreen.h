// StandInScreen is the least form of a screen the hub opens before that
// screen's own issue fills it in: the screen's background picture over the
// design frame and a back button that pops the scene. Each stand-in screen
// derives from it and names its picture.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class StandInScreen : public engine::Layer {
public:
    // A new scene holding the layer at z 1 (the layer is consumed).
    static engine::Scene* sceneWith(StandInScreen* layer);
    // The background picture and the back button.
    bool initWithBackground(const char* picture);
    // The back button: pops back to the screen below.
    void back(engine::Ref* sender);

    // Tag of the back button's menu.
    static const int kBackMenuTag = 77;
};
