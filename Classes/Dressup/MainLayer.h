// MainLayer is the hub, the game's home screen, which lives at the bottom
// of the scene stack for the whole run. It shows the chosen hub background;
// the doll, the buttons and the badges are built on top of it.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}

class MainLayer : public engine::LayerColor {
public:
    // A new scene holding a new hub layer at z 1.
    static engine::Scene* scene();
    static MainLayer* create();
    bool init() override;
    const char* typeName() const override { return "MainLayer"; }

    // Tag of the background sprite.
    static const int kBackgroundTag = 1;
};
