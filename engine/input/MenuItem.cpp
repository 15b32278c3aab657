/*
 * Implements the tappable items: the base stores a target and selector and calls them on
 * activation, and the derived kinds add their looks. Sprite items work out again which picture to
 * show after a change of picture or state, label items change scale and colour, and toggles show
 * one entry of subItems_ as a child. Overrides of selected, unselected and setEnabled pass the
 * change on to the base, which holds the flags that isSelected and isEnabled report. Each create
 * function initialises the new item and returns it autoreleased, so a caller that keeps it must
 * retain it or add it to a parent.
 */
#include "engine/input/MenuItem.h"

#include <cstdarg>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Child tags of the pictures of a sprite item and of a toggle's shown item.
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
// setSelectedIndex finds the shown sub-item by this tag, so no other child of a toggle may use it.
constexpr int kCurrentItemTag = 0x7fff0001;

// A toggle's index before its first sub-item is shown.
constexpr unsigned int kNoIndex = 0xffffffffu;

// How much a label item grows while pressed.
constexpr float kLabelZoom = 1.2f;

}  // namespace

// ---- MenuItem -----------------------------------------------------------------

MenuItem* MenuItem::create()
{
    return create(nullptr, nullptr);
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector)
{
    MenuItem* item = new MenuItem();
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector)
{
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector)
{
    target_ = target;
    selector_ = selector;
}

void MenuItem::activate()
{
    // An item without a target or selector is valid; activating it does nothing.
    if (!enabled_ || !target_ || !selector_) return;
    // The call may remove this item or its menu: hold both until it returns.
    retain();
    // Copies are used because the call may itself call setTarget; the release must reach the same
    // object that was retained.
    Ref* target = target_;
    SEL_MenuHandler selector = selector_;
    target->retain();
    (target->*selector)(this);
    target->release();
    release();
}

Rect MenuItem::rect() const
{
    Size size = getContentSize();
    Point anchor = getAnchorPoint();
    // An item of 100 by 40 at (200, 50) with a centre anchor gives the box (150, 30, 100, 40). The
    // item's own scale is not applied.
    return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y,
                size.width, size.height);
}

// ---- MenuItemSprite ---------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled)
{
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target,
                                       SEL_MenuHandler selector)
{
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector)
{
    MenuItemSprite* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, target, selector);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          Ref* target, SEL_MenuHandler selector)
{
    initWithTarget(target, selector);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag)
{
    // Setting the same picture again must not go through removal: the slots hold no reference of
    // their own, so removing the child could destroy it before it is added back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // With anchor and position at zero the picture's lower-left corner lies on the item's, so
        // it covers the box that Menu tests touches against.
        image->setAnchorPoint(Point());
        image->setPosition(Point());
        addChild(image, 0, tag);
    }
    // Needed for a null picture too, since emptying a slot can change which picture is the
    // fallback.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image, kNormalTag);
    // Only the normal picture sets the size, so the tap area stays the same when a larger pressed
    // picture shows.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selected_, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image, kDisabledTag);
}

// One picture shows at a time: disabled, else selected, else normal; a
// missing picture falls back to the normal one.
void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = normal_;
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    // The base sets the flag first because updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    // As with selected, the flag has to change before the pictures are chosen.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    // Hidden pictures are set as well, so a later change of state does not bring up one with an
    // old opacity.
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setOpacity(opacity);
    }
}

void MenuItemSprite::setColor(const Color3B& color)
{
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setColor(color);
    }
}

// ---- MenuItemImage --------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile)
{
    return create(normalFile, selectedFile, "", nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Ref* target, SEL_MenuHandler selector)
{
    return create(normalFile, selectedFile, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target,
                                     SEL_MenuHandler selector)
{
    // An empty file name leaves the slot null, which makes the item fall back to its normal
    // picture.
    auto picture = [](const std::string& file) -> Node* {
        return file.empty() ? nullptr : Sprite::create(file);
    };
    MenuItemImage* item = new MenuItemImage();
    item->initWithNormalSprite(picture(normalFile), picture(selectedFile), picture(disabledFile),
                               target, selector);
    item->autorelease();
    return item;
}

// ---- MenuItemLabel ----------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector)
{
    MenuItemLabel* item = new MenuItemLabel();
    item->initWithLabel(label, target, selector);
    item->autorelease();
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label)
{
    return create(label, nullptr, nullptr);
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector)
{
    initWithTarget(target, selector);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        label_->setAnchorPoint(Point());
        label_->setPosition(Point());
        addChild(label_);
        // Kept so that enabling the item after it was disabled can give the label its own colour
        // back.
        colorBackup_ = label_->getColor();
    }
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void MenuItemLabel::setString(const std::string& text)
{
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        // The item's size has to follow the new text, or taps would be tested against the old box.
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::selected()
{
    if (!isEnabled()) return;
    // The scale is recorded only on the first of repeated calls; otherwise a scale of 1 would grow
    // to 1.2 and then to 1.44.
    if (!isSelected()) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * kLabelZoom);
}

void MenuItemLabel::unselected()
{
    if (!isEnabled()) return;
    // Without a press before it, originalScale_ may be out of date and would overwrite a scale set
    // since.
    if (isSelected()) setScale(originalScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Acts only on a real change: disabling twice would otherwise store the disabled colour as the
    // one to restore.
    if (isEnabled() != enabled && label_) {
        if (!enabled) colorBackup_ = label_->getColor();
        label_->setColor(enabled ? colorBackup_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemToggle ------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithTarget(Ref* target, SEL_MenuHandler selector,
                                                 MenuItem* first, ...)
{
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, first);
    for (MenuItem* item = first; item; item = va_arg(args, MenuItem*)) items.push_back(item);
    va_end(args);
    return create(target, selector, items);
}

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector,
                                       const std::vector<MenuItem*>& items)
{
    MenuItemToggle* toggle = new MenuItemToggle();
    toggle->initWithTarget(target, selector);
    toggle->subItems_ = Array::create();
    // The toggle's own reference, given back in the destructor; it keeps the sub-items that are
    // not shown alive through the array.
    toggle->subItems_->retain();
    toggle->setCascadeOpacityEnabled(true);
    toggle->setCascadeColorEnabled(true);
    for (MenuItem* item : items) toggle->subItems_->addObject(item);
    // The field starts at 0, so without this setSelectedIndex(0) would take the first sub-item as
    // already shown and return without adding it.
    toggle->selectedIndex_ = kNoIndex;
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::~MenuItemToggle()
{
    safeRelease(subItems_);
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    subItems_->addObject(item);
    // The first sub-item of an empty toggle is shown at once; later ones are only stored until
    // their turn comes.
    if (subItems_->count() == 1) {
        selectedIndex_ = kNoIndex;
        setSelectedIndex(0);
    }
}

MenuItem* MenuItemToggle::selectedItem() const
{
    // The cast relies on the array holding nothing but MenuItems, also when something is added
    // through getSubItems.
    return static_cast<MenuItem*>(subItems_->objectAtIndex(selectedIndex_));
}

void MenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index >= subItems_->count()) {
        // An empty toggle returns silently, because create asks for index 0 even when it was given
        // no items.
        if (subItems_->count() > 0) log("MenuItemToggle: no sub-item %u", index);
        return;
    }
    if (index == selectedIndex_) return;
    // Removed without cleanup because the sub-item stays in subItems_ and may be shown again.
    if (Node* shown = getChildByTag(kCurrentItemTag)) removeChild(shown, false);
    selectedIndex_ = index;
    MenuItem* item = selectedItem();
    addChild(item, 0, kCurrentItemTag);
    Size size = item->getContentSize();
    setContentSize(size);
    // Sub-items are anchored at their centre, so the middle of the toggle makes both boxes
    // coincide: a size of 80 by 30 puts the sub-item at (40, 15).
    item->setPosition(Point(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate()
{
    if (isEnabled() && subItems_->count() > 0) {
        // Wraps round: with three sub-items index 2 becomes (2 + 1) % 3 = 0. The step comes before
        // the base call, so the target reads the new index.
        setSelectedIndex((selectedIndex_ + 1) % subItems_->count());
    }
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    // The shown sub-item gets the press too, so that it displays its own pressed look.
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Covers the hidden sub-items as well, so one that is stepped to later already has the right
    // state.
    for (Ref* r : *subItems_) static_cast<MenuItem*>(r)->setEnabled(enabled);
}

}  // namespace engine
