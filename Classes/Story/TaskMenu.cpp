#include "Story/TaskMenu.h"

#include <cstdlib>

#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/NTask.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

const Point kTopLeft(0, 1);

// Badge places in the button's own coordinates: x, and y below the top.
const float kRankX = 19;
const float kRankFromTop = 33;
const float kStateX = 435;
const float kStateFromTop = 30;

// The badge picture of each rank (index = TaskRank); null for none.
const char* const kRankPictures[] = {nullptr, "R_rank02-hd.png", "R_rank01-hd.png", "R_rank03-hd.png",
                                     "R_rank04-hd.png"};

// The badge picture of each state (index = TaskState); "" for an empty
// sprite, null for the lock instead of a badge.
const char* const kStatePictures[] = {nullptr, "", "R_renwuzhong-hd.png", "R_pingjiazhong-hd.png",
                                      "R_yipingjia-hd.png", ""};

// Appraisal wait by task index: tasks up to `lastIndex` wait from `from`
// to `to` whole seconds.
struct DelayRange {
    int lastIndex;
    int from;
    int to;
};
// Rows must stay in ascending order of lastIndex, because the first one that fits wins. Index 5
// passes over the row ending at 3 and takes the one ending at 7, so it waits 5 or 6 seconds. An
// index above 40 fits no row and gets kLongestDelay.
const DelayRange kDelays[] = {{3, 3, 4}, {7, 5, 6}, {20, 6, 8}, {40, 8, 10}};
const int kLongestDelay = 10;

// The blink: fade to 60 and back, then a pause, forever.
Action* blinkAction()
{
    // One cycle lasts 0.4 + 0 + 0.4 + 0.4 = 1.2 seconds. The tag set below is how update finds out
    // whether a blink is already running.
    auto* once = Sequence::create(FadeTo::create(0.4f, 60), DelayTime::create(0), FadeTo::create(0.4f, 255),
                                  DelayTime::create(0.4f), nullptr);
    Action* blink = RepeatForever::create(once);
    blink->setTag(TaskMenu::kBlinkActionTag);
    return blink;
}

NTask* recordIn(Dictionary* change, const char* key)
{
    // A null change, a missing key and an object of another type all come back as null.
    return change ? dynamic_cast<NTask*>(change->objectForKey(key)) : nullptr;
}

}  // namespace

TaskMenu* TaskMenu::spriteWithFile(const char* file, Ref* target, SEL_MenuHandler selector)
{
    TaskMenu* button = createInitialized<TaskMenu>();
    if (button) button->initWithFile(file, target, selector);
    return button;
}

TaskMenu::~TaskMenu()
{
    safeRelease(task_);
}

bool TaskMenu::init()
{
    if (!Sprite::init()) return false;
    scheduleUpdate();
    safeRelease(task_);
    lock_ = nullptr;
    return true;
}

bool TaskMenu::initWithFile(const char* file, Ref*, SEL_MenuHandler)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file ? file : "");
    if (texture) {
        setTexture(texture);
        setTextureRect(Rect(Point(0, 0), texture->getContentSize()));
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    selected_ = false;
    lock_ = nullptr;
    notify_ = true;
    return texture != nullptr;
}

void TaskMenu::onEnter()
{
    Sprite::onEnter();
    lock_ = Sprite::create("R_renwu_locked-hd.png");
    lock_->setAnchorPoint(Point(0, 0));
    lock_->setPosition(224, 42);
    // The lock is made hidden on each entry, so a locked state has to be applied after onEnter for
    // it to show.
    lock_->setVisible(false);
    addChild(lock_, 128);
    highlight_ = Sprite::create("R_renwu_effect-hd.png");
    highlight_->setAnchorPoint(Point(0, 0));
    highlight_->setPosition(0, 0);
    // A selection made before entry, or kept from an earlier one, shows again because selected_
    // outlives the picture.
    highlight_->setVisible(selected_);
    addChild(highlight_, 0);
}

void TaskMenu::onExit()
{
    // Both are made afresh on the next entry, so neither piles up.
    if (lock_) lock_->removeFromParentAndCleanup(true);
    if (highlight_) highlight_->removeFromParentAndCleanup(true);
    lock_ = nullptr;
    highlight_ = nullptr;
    Sprite::onExit();
}

void TaskMenu::setNTask(NTask* task)
{
    if (!task) return;
    if (!task_) {
        safeAssign(task_, task);
        return;
    }
    Dictionary* change = Dictionary::create();
    // The old record goes into the change before task_ is replaced; afterwards task_ already names
    // the new one.
    change->setObject(task_, "oldValue");
    change->setObject(task, "newValue");
    safeAssign(task_, task);
    notifyTaskChange(change);
}

void TaskMenu::notifyTaskChange(Dictionary* change)
{
    NTask* fresh = recordIn(change, "newValue");
    NTask* old = recordIn(change, "oldValue");
    if (!fresh || fresh->getIndexValue() != getTag()) return;
    removeBadges();
    DicManager* manager = DicManager::shareDicManager();
    // Submitted: this very task went from accepted to appraising. A button
    // that held another task before (a page turned away and back) starts
    // nothing, so a task never runs two waits.
    bool submitted = fresh->state == TaskStateAppraising && old && old->state == TaskStateAccepted &&
                     old->getIndexValue() == fresh->getIndexValue();
    if (submitted || fresh->getIndexValue() == manager->getProgressingTask()) {
        manager->setProgressingTask(0);
        startAppraisalWait(fresh);
    }
    addRankWithTaskRank(fresh->rank);
    addStateWithTaskState(fresh->state);
}

void TaskMenu::removeBadges()
{
    while (Node* badge = getChildByTag(kBadgeTag)) badge->removeFromParentAndCleanup(true);
    while (Node* badge = getChildByTag(kAppraisedBadgeTag)) badge->removeFromParentAndCleanup(true);
}

void TaskMenu::startAppraisalWait(NTask* task)
{
    float delay = static_cast<float>(appraisalDelayForTask(task->getIndexValue()));
    // The call holds the record until it has run or is dropped.
    runAction(Sequence::create(DelayTime::create(delay),
                               CallFuncO::create(this, callfuncO_selector(TaskMenu::tomakesure), task), nullptr));
}

int TaskMenu::getRandomNumber(int a, int b)
{
    // Both ends are included: for 3 and 4 the remainder of division by 2 is 0 or 1, giving 3 or 4.
    // b must not be below a; with b = a - 1 the divisor would be 0.
    return rand() % (b - a + 1) + a;
}

int TaskMenu::appraisalDelayForTask(int taskIndex)
{
    for (const DelayRange& range : kDelays) {
        if (taskIndex <= range.lastIndex) return getRandomNumber(range.from, range.to);
    }
    return kLongestDelay;
}

void TaskMenu::tomakesure(Ref* object)
{
    auto* task = dynamic_cast<NTask*>(object);
    if (!task) {
        log("TaskMenu::tomakesure: no task record; the wait ends without a verdict");
        return;
    }
    DicManager* manager = DicManager::shareDicManager();
    // The verdict is given once, to a task still waiting for it: the count
    // of tasks in progress drops once and a later state stays.
    NTask* stored = manager->getNTaskByIndex(task->getIndexValue());
    if (!stored || stored->state != TaskStateAppraising) {
        log("TaskMenu::tomakesure: task %d is no longer appraising; this wait changes nothing",
            task->getIndexValue());
        return;
    }
    task->state = TaskStateAppraised;
    {
        // The verdict and the count of tasks in progress are saved together.
        SavedChange verdictReady;
        manager->setTaskState(TaskStateAppraised, task->getIndexValue());
        manager->removeOneTasking(task->getIndexValue());
    }
    if (delegate_) delegate_->taskMenuUpdate();
}

void TaskMenu::addBadge(Sprite* badge, float x, float fromTop, int tag)
{
    badge->setAnchorPoint(kTopLeft);
    // Positions count from the bottom, so the distance from the top is taken off the height: on a
    // button 100 high the rank badge's top edge lies at 100 - 33 = 67. The picture must therefore
    // be set before badges are added.
    badge->setPosition(x, getContentSize().height - fromTop);
    addChild(badge, 0, tag);
}

void TaskMenu::addRankWithTaskRank(int rank)
{
    // Ranks outside the table are dropped here, which also keeps the null entry from reaching
    // Sprite::create.
    if (rank <= TaskRankNone || rank > TaskRankF) return;
    addBadge(Sprite::create(kRankPictures[rank]), kRankX, kRankFromTop, kBadgeTag);
}

void TaskMenu::addStateWithTaskState(int state)
{
    // Locked returns before the table is read, because its entry is null and would be dereferenced
    // below.
    if (state == TaskStateLocked) {
        if (lock_) lock_->setVisible(true);
        return;
    }
    if (lock_) lock_->setVisible(false);
    if (state < TaskStateLocked || state > TaskStateCompleted) {
        log("TaskMenu: task %d has an unknown state %d; no state badge", getTag(), state);
        return;
    }
    const char* picture = kStatePictures[state];
    Sprite* badge = *picture ? Sprite::create(picture) : Sprite::create();
    // The separate tag for the appraised state is the only signal update uses to decide on
    // blinking.
    addBadge(badge, kStateX, kStateFromTop, state == TaskStateAppraised ? kAppraisedBadgeTag : kBadgeTag);
}

void TaskMenu::update(float)
{
    Node* appraisedBadge = getChildByTag(kAppraisedBadgeTag);
    if (!appraisedBadge) {
        stopActionByTag(kBlinkActionTag);
        setOpacity(255);
        return;
    }
    // A redraw brings a new badge: the button's blink starts again with it,
    // so the two stay in step.
    if (!getActionByTag(kBlinkActionTag) || !appraisedBadge->getActionByTag(kBlinkActionTag)) {
        stopActionByTag(kBlinkActionTag);
        setOpacity(255);
        runAction(blinkAction());
        appraisedBadge->runAction(blinkAction());
    }
}

Rect TaskMenu::rect() const
{
    const Size& size = getContentSize();
    const Point& at = getPosition();
    const Point& anchor = getAnchorPoint();
    // The anchor's share of the size is taken off the position: a 200 by 80 button centred at
    // (100, 50) gives a rectangle from (0, 10).
    return Rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
}

void TaskMenu::selected()
{
    selected_ = true;
    if (highlight_) highlight_->setVisible(true);
}

void TaskMenu::unselected()
{
    selected_ = false;
    if (highlight_) highlight_->setVisible(false);
}

bool TaskMenu::ccTouchBegan(Touch* touch, Event*)
{
    if (task_ && task_->state == TaskStateAppraising) return false;
    // rect is in the parent's coordinates, so the touch is converted to them; a button without a
    // parent compares the touch's own location.
    Point inParent = getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    if (!rect().containsPoint(inParent)) return false;
    // A locked task still claims the touch, but the highlight stays off.
    if (!task_ || task_->state != TaskStateLocked) selected();
    return true;
}

void TaskMenu::ccTouchEnded(Touch*, Event*)
{
    unselected();
}

void TaskMenu::ccTouchCancelled(Touch*, Event*)
{
    unselected();
}
