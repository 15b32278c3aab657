// TaskMenu is one task button of the task list: the task's picture with a
// rank badge for the best rank reached, a state badge or a lock, and a
// blink while the task's verdict is ready to be seen.
//
// It also runs the appraisal wait. The list hands each button the fresh
// task record on every redraw (setNTask); when a task that has just been
// submitted comes onto the button, the button waits a few seconds (longer
// for later tasks), then stores the task as appraised and tells the list
// to redraw through TaskMenuDelegate. The wait is an action of the button:
// it pauses while another scene covers the list and is dropped with it.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Dictionary;
}

class NTask;

// Told when a task button's appraisal wait has ended and the task's state
// has changed.
class TaskMenuDelegate {
public:
    virtual void taskMenuUpdate() = 0;

protected:
    ~TaskMenuDelegate() = default;
};

class TaskMenu : public engine::Sprite, public engine::TargetedTouchDelegate {
public:
    // Child tags: the rank and state badges, and the badge of a task whose
    // verdict is ready.
    static const int kBadgeTag = 1000;
    static const int kAppraisedBadgeTag = 1001;
    // Action tag of the blink.
    static const int kBlinkActionTag = 257;

    // A new button showing the picture. The target and selector are not
    // kept: the list hit-tests its buttons itself.
    static TaskMenu* spriteWithFile(const char* file, engine::Ref* target, engine::SEL_MenuHandler selector);
    ~TaskMenu() override;
    const char* typeName() const override { return "TaskMenu"; }

    // Schedules the per-frame blink check; no record, no lock.
    bool init() override;
    // The picture's texture with its whole rectangle, anchored at its centre.
    bool initWithFile(const char* file, engine::Ref* target, engine::SEL_MenuHandler selector);
    using Sprite::initWithFile;

    void update(float dt) override;
    // Builds the lock and highlight pictures.
    void onEnter() override;
    void onExit() override;

    // Holds the record (retained; null is ignored). The first record is only
    // held; each later one replaces the held one and goes through
    // notifyTaskChange.
    void setNTask(NTask* task);
    NTask* getNTask() const { return task_; }
    // {"oldValue": previous record, "newValue": fresh record}: redraws the
    // badges and starts the appraisal wait when the task was just submitted.
    void notifyTaskChange(engine::Dictionary* change);
    void setDelegate(TaskMenuDelegate* delegate) { delegate_ = delegate; }
    // The notify flag, on from the start; the button itself does not read it.
    void setNotifyEnable(bool enable) { notify_ = enable; }
    bool isNotifyEnabled() const { return notify_; }

    // The badges of a rank and of a state.
    void addRankWithTaskRank(int rank);
    void addStateWithTaskState(int state);

    // A whole number from a to b, from the C library's generator.
    static int getRandomNumber(int a, int b);
    // The appraisal wait in whole seconds for a task index, chosen at random
    // within the index's range.
    static int appraisalDelayForTask(int taskIndex);
    // The end of a wait: the record (an NTask) becomes appraised, is stored,
    // counted out of the tasks in progress, and the list is told; nothing
    // when the stored task is no longer appraising.
    void tomakesure(engine::Ref* task);

    // The button's rectangle in its parent, unscaled.
    engine::Rect rect() const;
    // Shows or hides the highlight picture.
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }

    // Touch handlers for a button that registers for touches itself (the
    // list does not: it hit-tests). A touch is refused while the task is
    // appraising; one inside the rectangle is claimed, and selects the
    // button unless the task is locked.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getLock() const { return lock_; }
    engine::Sprite* getHighlight() const { return highlight_; }

private:
    void removeBadges();
    void startAppraisalWait(NTask* task);
    void startBlink(engine::Node* badge);
    // Adds a badge anchored at its top-left corner at (x, h - fromTop).
    void addBadge(engine::Sprite* badge, float x, float fromTop, int tag);

    // The held record.
    NTask* task_ = nullptr;
    TaskMenuDelegate* delegate_ = nullptr;
    // Children made on every entry.
    engine::Sprite* lock_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    bool selected_ = false;
    bool notify_ = true;
};
