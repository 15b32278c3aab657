/*
 * Builds a layer of items, finds the item under a touch and lays the items out in a column or a
 * row. A touch that begins on an item switches the state to TrackingTouch; moves then keep
 * selectedItem_ on the item under the finger, the end activates it, and a cancel or leaving the
 * scene only deselects it. Hit-testing and layout both go through itemsOf, so children that are
 * not menu items are passed over.
 */
#include "engine/input/Menu.h"

#include <algorithm>
#include <cstdarg>

#include "engine/base/Array.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr float kDefaultPadding = 5;

// Returns a separate list in child order; the items in it are not retained.
std::vector<MenuItem*> itemsOf(const Array* children)
{
    std::vector<MenuItem*> items;
    for (Ref* r : *children) {
        if (auto* item = dynamic_cast<MenuItem*>(r)) items.push_back(item);
    }
    return items;
}

}  // namespace

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::create(MenuItem* first, ...)
{
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, first);
    // A null first argument gives an empty menu; without the closing nullptr the loop would read
    // past the arguments.
    for (MenuItem* item = first; item; item = va_arg(args, MenuItem*)) items.push_back(item);
    va_end(args);
    return createWithItems(items);
}

Menu* Menu::createWithArray(Array* items)
{
    return createWithItems(items ? itemsOf(items) : std::vector<MenuItem*>());
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    Menu* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

bool Menu::init()
{
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    Layer::init();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    Size win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    for (size_t i = 0; i < items.size(); ++i) addChild(items[i], int(i));
    return true;
}

void Menu::setHandlerPriority(int priority)
{
    setTouchPriority(priority);
}

void Menu::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                      true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    Point location = touch->getLocation();
    for (MenuItem* item : itemsOf(getChildren())) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the box start at (0, 0) and takes the item's scale
        // and rotation into account.
        Point local = item->convertToNodeSpace(location);
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event* event)
{
    // Refusing while a touch is tracked keeps the menu to one finger at a time.
    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event* event)
{
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    // Moves within the same item change nothing. Sliding off every item selects null, and sliding
    // back on selects again.
    if (item != selectedItem_) selectItem(item);
}

void Menu::ccTouchEnded(Touch* touch, Event* event)
{
    if (state_ != State::TrackingTouch) return;
    // The state is reset before the call-back runs, so the menu is ready for a new touch whatever
    // the call-back does.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    // The call-back may remove the item or the whole menu, so both are held until it returns.
    retain();
    item->retain();
    // Must come before activate: a toggle steps to its next sub-item there, and the one that was
    // pressed has to be unselected first.
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::ccTouchCancelled(Touch* touch, Event* event)
{
    if (state_ != State::TrackingTouch) return;
    selectItem(nullptr);
    state_ = State::Waiting;
}

void Menu::selectItem(MenuItem* item)
{
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onExit()
{
    // Left in TrackingTouch, the menu would refuse every new touch once it is back in the scene.
    if (state_ == State::TrackingTouch) {
        selectItem(nullptr);
        state_ = State::Waiting;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Avoids a dangling pointer. The state stays TrackingTouch, so the touch can still slide to
    // another item, or end with nothing activated.
    if (child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

// ---- layout --------------------------------------------------------------------

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    std::vector<MenuItem*> items = itemsOf(getChildren());
    // Starting at -padding cancels the padding added after the last item. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (MenuItem* item : items) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : items) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    std::vector<MenuItem*> items = itemsOf(getChildren());
    float width = -padding;
    for (MenuItem* item : items) width += item->getContentSize().width * item->getScaleX() + padding;
    // Runs from the left edge: widths 100 and 60 with padding 5 total 165, so x starts at -82.5
    // and the centres are -32.5 and 52.5.
    float x = -width / 2;
    for (MenuItem* item : items) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
