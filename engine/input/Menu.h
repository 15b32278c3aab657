// Menu is a layer of menu items that takes taps: it registers at priority
// -128 (changeable, also while registered) and swallows what it claims. A
// touch is claimed only when the menu is enabled and visible with all its
// ancestors and a visible, enabled item contains it (the first in child
// order wins); a disabled item is skipped, so the touch goes on to what lies
// below. Moving reselects; ending activates the item still selected. The
// touch handlers are public so a modal dialog can forward touches to it.
// The menu fills the window and is placed at the window's centre by
// default; screens usually move it to the origin.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

constexpr int kMenuHandlerPriority = -128;

class Menu : public Layer {
public:
    // The list of items ends with nullptr.
    static Menu* create(MenuItem* first, ...);
    static Menu* create();
    static Menu* createWithArray(Array* items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setHandlerPriority(int priority);
    int getHandlerPriority() const { return getTouchPriority(); }

    // Layout around the menu's origin.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    // The visible, enabled item under a touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    MenuItem* getSelectedItem() const { return selectedItem_; }
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    const char* typeName() const override { return "Menu"; }

private:
    enum class State { Waiting, TrackingTouch };
    void selectItem(MenuItem* item);

    bool enabled_ = true;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;  // a child, not retained
};

}  // namespace engine
