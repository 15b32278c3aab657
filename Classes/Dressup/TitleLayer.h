// TitleLayer is the first screen the game runs: the maker logo over the
// title art, the title music and a turning star. Entering it loads the
// saved game; 3.0 s later the game service client is started and the free
// lottery turns are read; after 5.0 s the end of a touch replaces the scene
// with the hub, which stays at the bottom of the scene stack from then on.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class TitleLayer : public engine::LayerColor {
public:
    // A scene holding a title layer and the fading logo, autoreleased.
    static engine::Scene* scene();
    static TitleLayer* create();
    ~TitleLayer() override;
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "TitleLayer"; }

    // The end of any touch, once touches are on, opens the hub.
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;

    // One-shot steps of the timeline.
    void setTouchEnableTrue(float dt);
    void delayShowContent(float dt);
    // Starts the star's endless turn.
    void step();
    // Adds the nickname panel over the title; nothing calls it.
    void showLoginLayer();

    // Tag of the logo sprite on the scene.
    static const int kLogoTag = 200;

private:
    engine::Sprite* titleArt_ = nullptr;  // a child
    engine::Sprite* star_ = nullptr;      // a child
    // The hub was asked for: later touches must not make another.
    bool leaving_ = false;
};
