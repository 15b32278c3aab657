// NewAchievenmentLayer is the notice that a diary goal has just been reached:
// one picture added over a screen once per newly reached goal. It takes
// every touch while it is shown, and the first touch anywhere removes it.
// Several notices added at once lie on top of each other; the one added
// last answers first, so each touch removes one.
//
// Use: NewAchievenmentLayer::create(), then add it over the screen.
#pragma once

#include "engine/scene/Layer.h"

class NewAchievenmentLayer : public engine::Layer {
public:
    static NewAchievenmentLayer* create();
    bool init() override;
    const char* typeName() const override { return "NewAchievenmentLayer"; }

    // Targeted at the paged screens' priority, swallowing every touch.
    void registerWithTouchDispatcher() override;
    // Removes the notice, wherever the touch lands, and claims the touch.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Removes the notice from its parent.
    void back(engine::Ref* sender);
};
