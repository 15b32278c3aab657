// DialogLayer is the game's modal message board: a darkened full-screen
// layer with a board picture, one text of the string table, an OK button
// and a close button, added on top of the running scene. Over the prize
// board it offers a free spin for watching a rewarded video; anywhere else
// it is the game service notice, worded for the "Online" setting and, when
// offline, shown at most once a run.
//
// While shown it claims every touch ahead of the screens and the other
// modal layers, and hands the touches it claims to its own menu, so only
// its buttons can be pressed, as the menu decides.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
}

class DialogLayer : public engine::LayerColor {
public:
    // Picks the text for where the player is and adds a notice to the
    // running scene.
    static void show();

    // The offline notice was shown in this run.
    static bool offlineNoticeShown;
    // The child tag of the prize board layer on its scene.
    static const int kLotteryLayerTag = 994;
    // The z-order of a notice on its scene.
    static const int kDialogZ = 65535;

    // Registers / removes the swallowing handler at -169.
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "DialogLayer"; }

    // Forwarded to the board's menu; began claims every touch.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    static DialogLayer* createNotice(const char* text, bool online);
    bool initNotice(const char* text, bool online);
    void addBoard(const char* text, bool online);
    void addButtons();
    static bool isOverPrizeBoard();

    void okClicked(engine::Ref* sender);
    void closeClicked(engine::Ref* sender);
    void dismiss();

    // The board's menu, a child; whether it took the touch in progress.
    engine::Menu* menu_ = nullptr;
    bool tracking_ = false;
    // Window size and layout scales (no banner factor).
    float width_ = 0;
    float height_ = 0;
    float sx_ = 1;
    float sy_ = 1;
};
