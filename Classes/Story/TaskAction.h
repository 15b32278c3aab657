// TaskAction is the acceptance step behind the task dialogue's accept
// button. It confirms at once: its init answers yes to the delegate, which
// must therefore be set before init (use create(delegate)). It shows
// nothing and takes no touches.
#pragma once

#include "engine/scene/Layer.h"

class NTask;

// Answers of the acceptance step.
class TaskActionDelegate {
public:
    virtual void taskActionYES() = 0;
    virtual void taskActionNO() = 0;

protected:
    ~TaskActionDelegate() = default;
};

class TaskAction : public engine::Layer {
public:
    // Sets the delegate, then runs init (which confirms).
    static TaskAction* create(TaskActionDelegate* delegate);
    ~TaskAction() override;
    bool init() override;
    const char* typeName() const override { return "TaskAction"; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;

    void showActionWithTask(NTask* task);
    void yes(engine::Ref* sender);
    void no(engine::Ref* sender);

    void setDelegate(TaskActionDelegate* delegate) { delegate_ = delegate; }
    NTask* getTask() const { return task_; }

private:
    NTask* task_ = nullptr;  // retained
    TaskActionDelegate* delegate_ = nullptr;
};
