// DialogLayer is the game's modal message board: a darkened full-screen
// layer with a board picture, one text of the string table, an OK button
// and a close button, added on top of the running scene. Over the prize
// board it offers a free spin for watching a rewarded video; anywhere else
// it is the game service notice, worded for the "Online" setting and, when
// offline, shown at most once a run.
//
// A second variant, the double-reward offer after a task's appraisal, is
// offered by showTaskReward; nothing calls it. Either of its buttons opens
// the task's appraisal, OK after asking for a rewarded video.
//
// While shown it claims every touch ahead of the screens and the other
// modal layers, and hands the touches it claims to its own menu, so only
// its buttons can be pressed, as the menu decides.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
}

class NTask;

class DialogLayer : public engine::LayerColor {
public:
    // Picks the text for where the player is and adds a notice to the
    // running scene.
    static void show();
    // Adds the double-reward offer for the task to the running scene; a
    // null task is logged and nothing is shown.
    static void showTaskReward(NTask* task);
    ~DialogLayer() override;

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
    // Adds a dialog that initialised to the scene; one that did not is
    // deleted.
    static void addIfInitialised(engine::Scene* scene, DialogLayer* dialog, bool initialised);
    bool initLayer();
    bool initNotice(const char* text, bool online);
    bool initTaskReward(NTask* task);
    static bool isOverPrizeBoard();

    // Building blocks of the board, in the window's points.
    void addBoardPicture();
    void addText(const char* text, float fontSize, const engine::Size& box, float top, int z);
    engine::MenuItemImage* boardButton(const char* normal, const char* selected, float x,
                                       engine::SEL_MenuHandler selector);
    void addMenu(engine::Menu* menu);

    void okClicked(engine::Ref* sender);
    void closeClicked(engine::Ref* sender);
    void dismiss();
    // Removes the dialog and pushes the task's appraisal.
    void openAppraisal();

    // Whether this touch is the one the menu took.
    bool isTracked(const engine::Touch* touch) const;

    // The board's menu, a child; whether it took the touch in progress, and
    // that touch's id: other fingers on the board must not end its press.
    // The task of the double-reward offer (retained), null for a notice.
    NTask* task_ = nullptr;
    bool taskReward_ = false;
    engine::Menu* menu_ = nullptr;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
    // Window size and layout scales (no banner factor).
    float width_ = 0;
    float height_ = 0;
    float sx_ = 1;
    float sy_ = 1;
};
