#include "Story/TaskAction.h"

#include "Data/NTask.h"
#include "engine/base/Create.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

const int kTaskActionPriority = -129;

}  // namespace

TaskAction* TaskAction::create(TaskActionDelegate* delegate)
{
    auto* action = new TaskAction();
    action->setDelegate(delegate);
    if (!action->init()) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

TaskAction::~TaskAction()
{
    safeRelease(task_);
}

// Acceptance needs no question: init confirms at once, before the layer is
// shown anywhere.
bool TaskAction::init()
{
    yes(nullptr);
    return true;
}

void TaskAction::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTaskActionPriority, true);
}

// It has no items of its own, so a touch it was asked about is claimed.
bool TaskAction::ccTouchBegan(Touch*, Event*)
{
    return true;
}

void TaskAction::showActionWithTask(NTask* task)
{
    safeAssign(task_, task);
}

void TaskAction::yes(Ref*)
{
    removeFromParentAndCleanup(false);
    if (delegate_) delegate_->taskActionYES();
}

void TaskAction::no(Ref*)
{
    removeFromParentAndCleanup(false);
    if (delegate_) delegate_->taskActionNO();
}
