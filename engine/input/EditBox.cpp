/*
 * Keeps the typed text in text_ and mirrors it, or the placeholder, into a label drawn over a
 * background sprite. A touch that begins and ends on the box attaches it to the IME dispatcher,
 * whose insertText and deleteBackward calls then change the text, refresh the label and inform the
 * delegate. Touch registration follows onEnter and onExit, with touchRegistered_ keeping the two
 * paired. Changes to text, placeholder, colours or input flag end in refreshLabel, so the label
 * never needs updating elsewhere.
 */
#include "engine/input/EditBox.h"

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {

namespace {

// Space between the box's left edge and its text, in points.
constexpr float kTextPadding = 8.0f;
constexpr float kDefaultFontSize = 24.0f;
const char* const kDefaultFontName = "Arial";

TouchDispatcher* touchDispatcher()
{
    return Director::getInstance()->getTouchDispatcher();
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        // Drops the creator's reference, which destroys the box; the destructor copes with parts
        // that were not created yet.
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox()
{
    safeRelease(background_);
    safeRelease(label_);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background)
{
    if (!Node::init()) return false;
    if (!background) {
        log("EditBox: no background picture, using an empty one");
        background = Scale9Sprite::create();
    }
    background_ = background;
    // The box holds its own reference besides adding the sprite as a child, so background_ stays
    // valid until the destructor releases it. The label is held the same way.
    background_->retain();
    background_->setAnchorPoint(Point(0, 0));
    background_->setPosition(0, 0);
    addChild(background_);

    label_ = Label::create("", kDefaultFontName, kDefaultFontSize);
    label_->retain();
    label_->setAnchorPoint(Point(0, 0.5f));
    label_->setHorizontalAlignment(TextHAlignment::Left);
    addChild(label_, 1);

    // Comes after both parts exist, because this call stretches the background and places the
    // label.
    setContentSize(size);
    refreshLabel();
    return true;
}

void EditBox::setText(const std::string& text)
{
    // A limit of zero or less leaves the text whole.
    text_ = maxLength_ > 0 ? utf8::truncate(text, static_cast<size_t>(maxLength_)) : text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    refreshLabel();
}

void EditBox::setMaxLength(int maxLength)
{
    maxLength_ = maxLength;
    // Cuts the present text to the new limit; raising the limit later does not bring back what was
    // cut.
    setText(text_);
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    label_->setFontName(fontName);
    label_->setFontSize(fontSize);
}

void EditBox::setFontName(const std::string& fontName)
{
    label_->setFontName(fontName);
}

void EditBox::setFontSize(float fontSize)
{
    label_->setFontSize(fontSize);
}

void EditBox::setFontColor(const Color3B& color)
{
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (background_) background_->setOpacity(opacity);
}

void EditBox::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (background_) background_->setContentSize(size);
    // The label is anchored at its left middle, so a box 40 high puts it at (8, 20).
    if (label_) label_->setPosition(kTextPadding, size.height / 2);
}

void EditBox::setInputFlag(EditBoxInputFlag flag)
{
    inputFlag_ = flag;
    refreshLabel();
}

bool EditBox::beginEditing()
{
    return IMEDispatcher::instance().attachDelegate(this);
}

void EditBox::endEditing()
{
    IMEDispatcher::instance().detachDelegate(this);
}

void EditBox::setTouchPriority(int priority)
{
    touchPriority_ = priority;
    // A box that is not registered just keeps the number, and onEnter passes it on.
    if (touchRegistered_) touchDispatcher()->setPriority(priority, static_cast<TargetedTouchDelegate*>(this));
}

bool EditBox::ccTouchBegan(Touch* touch, Event*)
{
    return isVisibleInTree() && containsTouch(touch);
}

void EditBox::ccTouchEnded(Touch* touch, Event*)
{
    // Lifting the finger outside the box starts no editing, even though the touch began on it.
    if (containsTouch(touch)) beginEditing();
}

void EditBox::didAttachWithIME()
{
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::didDetachWithIME()
{
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const char* text, size_t len)
{
    if (!text || len == 0) return;
    // A delegate may take the box out of the scene while it is told.
    retain();
    const std::string input(text, len);
    const size_t lineFeed = input.find('\n');
    // With "ab\ncd", "ab" is inserted, return is pressed and "cd" is dropped. Without a line feed,
    // find gives npos and substr takes the whole input.
    insertPiece(input.substr(0, lineFeed));
    if (lineFeed != std::string::npos) pressReturn();
    // This may drop the last reference, so no member may be touched after it.
    release();
}

void EditBox::deleteBackward()
{
    if (text_.empty()) return;
    // Removes all bytes of the last character, so a multi-byte one is not left half erased.
    text_.erase(text_.size() - utf8::lastCharLength(text_));
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::onEnter()
{
    Node::onEnter();
    if (!touchRegistered_) {
        touchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
        touchRegistered_ = true;
    }
}

void EditBox::onExit()
{
    // Editing ends and the touch registration goes before Node::onExit, the reverse of the order
    // in onEnter.
    endEditing();
    if (touchRegistered_) {
        touchDispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        touchRegistered_ = false;
    }
    Node::onExit();
}

bool EditBox::containsTouch(const Touch* touch) const
{
    const Size& size = getContentSize();
    // The touch is converted to the box's own space, so the rectangle starts at zero wherever the
    // box stands.
    return Rect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch));
}

void EditBox::insertPiece(const std::string& piece)
{
    std::string accepted = piece;
    if (maxLength_ > 0) {
        const size_t used = utf8::charCount(text_);
        // Compared before subtracting, as the unsigned difference would wrap. With a limit of 5
        // and 3 characters used, room is 2 and "abc" goes in as "ab".
        const size_t room = used < static_cast<size_t>(maxLength_) ? maxLength_ - used : 0;
        accepted = utf8::truncate(piece, room);
    }
    // A full box or an empty piece changes nothing, so the delegate is not called.
    if (accepted.empty()) return;
    text_ += accepted;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn()
{
    endEditing();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::refreshLabel()
{
    if (!label_) return;
    if (text_.empty()) {
        label_->setString(placeholder_);
        label_->setColor(placeholderColor_);
        return;
    }
    const bool hidden = inputFlag_ == EditBoxInputFlag::Password;
    // One asterisk for each character, not each byte; text_ itself stays readable through getText.
    label_->setString(hidden ? std::string(utf8::charCount(text_), '*') : text_);
    label_->setColor(fontColor_);
}

}  // namespace engine
