// GoAction is the yes/no confirmation panel behind the task dialogue's
// complete button. It is modal: its targeted handler at -129 claims and
// ignores every touch except those starting on its yes or no item, which
// its menu takes. An answer removes the panel, then tells the delegate.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

class NTask;

// Answers of the confirmation.
class GoActionDelegate {
public:
    virtual void goActionYES() = 0;
    virtual void goActionNO() = 0;

protected:
    ~GoActionDelegate() = default;
};

class GoAction : public engine::Layer {
public:
    static GoAction* create();
    ~GoAction() override;
    bool init() override;
    const char* typeName() const override { return "GoAction"; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;

    void showActionWithTask(NTask* task);
    void setDelegate(GoActionDelegate* delegate) { delegate_ = delegate; }
    void yes(engine::Ref* sender);
    void no(engine::Ref* sender);

    NTask* getTask() const { return task_; }
    engine::MenuItemImage* getYesItem() const { return yesItem_; }
    engine::MenuItemImage* getNoItem() const { return noItem_; }

private:
    // Removes the panel, then gives the answer while the panel is still alive.
    void answer(void (GoActionDelegate::*reply)());

    NTask* task_ = nullptr;  // retained
    GoActionDelegate* delegate_ = nullptr;
    engine::MenuItemImage* yesItem_ = nullptr;
    engine::MenuItemImage* noItem_ = nullptr;
    engine::Menu* menu_ = nullptr;
};
