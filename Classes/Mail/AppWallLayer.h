// AppWallLayer is the free-coins screen laid over the wardrobe: up to five
// buttons that open the host's offer walls (as many as the ad policy lists,
// the first always shown) and a box for an invitation or redemption code,
// which the redeem button sends to the game service. It swallows every
// touch its own controls do not take, so the screen under it stays still.
// The back button removes it; on leaving it tells its coins delegate, when
// one is set, that the coin count may have changed.
#pragma once

#include "engine/input/EditBox.h"
#include "engine/scene/Layer.h"

class GetCoinsDelegate;

class AppWallLayer : public engine::Layer, public engine::EditBoxDelegate {
public:
    static AppWallLayer* create();

    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "AppWallLayer"; }

    // Targeted at -158, swallowing; every touch that reaches it is claimed.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Menu handlers: open the offer wall of the sender's tag, send the
    // typed code, remove the screen.
    void showAppWall(engine::Ref* sender);
    void DuiHuan(engine::Ref* sender);
    void onBackClicked(engine::Ref* sender);

    void setCoinsDelegate(GetCoinsDelegate* delegate) { coinsDelegate = delegate; }
    engine::EditBox* getCodeBox() const { return codeBox; }

    // How many offer-wall buttons the screen offers.
    static const int kWallCount = 5;

private:
    void addCodeBox();
    void addWallButtons();
    // How many offer-wall buttons a list of n walls shows.
    static int shownWallButtons(int walls);

    // Window size and layout scales.
    float width = 0;
    float height = 0;
    float sx = 0;
    float sy = 0;
    // Told on leaving; not owned, null unless set.
    GetCoinsDelegate* coinsDelegate = nullptr;
    // The code box, a child.
    engine::EditBox* codeBox = nullptr;
};
