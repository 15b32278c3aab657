// NeedCoins is the not-enough-coins board: the "W_goldbuzu-hd.png" picture
// with a no and a yes button, laid over a wardrobe screen like the purchase
// confirmation. It takes every touch while it shows, ahead of the shop
// page's back button, so only its own buttons react; either button releases
// the shop's purchase lock and removes the board.
//
// Use: NeedCoins::create(), then add it over the screen. Its touch handler
// goes when it leaves the scene.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
}

class NeedCoins : public engine::Layer {
public:
    static NeedCoins* create();
    bool init() override;
    const char* typeName() const override { return "NeedCoins"; }

    // Targeted, swallowing every touch and doing nothing with it.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The buttons.
    void yes(engine::Ref* sender);
    void no(engine::Ref* sender);

    engine::MenuItem* getYesItem() const { return yesItem_; }
    engine::MenuItem* getNoItem() const { return noItem_; }

private:
    // Releases the lock and takes the board away.
    void close(engine::Ref* sender);

    engine::MenuItem* yesItem_ = nullptr;
    engine::MenuItem* noItem_ = nullptr;
};
