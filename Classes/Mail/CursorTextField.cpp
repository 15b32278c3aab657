#include "Mail/CursorTextField.h"

#include <cmath>

#include "Mail/MailScreenParts.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

const int kTouchPriority = 0;
// Travel beyond this, in whole points either way, makes a touch a drag.
const int kDragThreshold = 32;

}  // namespace

CursorTextField* CursorTextField::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                           float fontSize)
{
    auto* field = new CursorTextField();
    // Null strings are passed on as empty ones. On failure the field is deleted directly, since
    // the autorelease pool does not hold it yet.
    if (!field->initWithPlaceHolder(placeholder ? placeholder : "", Size(), TextHAlignment::Left,
                                    fontName ? fontName : "", fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

void CursorTextField::onEnter()
{
    TextFieldTTF::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    setDelegate(this);
}

void CursorTextField::onExit()
{
    TextFieldTTF::onExit();
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool CursorTextField::onTextFieldAttachWithIME(TextFieldTTF*)
{
    return false;
}

bool CursorTextField::onTextFieldDetachWithIME(TextFieldTTF*)
{
    return false;
}

bool CursorTextField::onTextFieldInsertText(TextFieldTTF* sender, const char* text, int len)
{
    if (!text || len <= 0) return false;
    log("Width: %f", sender->getContentSize().width);
    log("Text: %s", std::string(text, len).c_str());
    log("Length: %d", len);
    // A line feed is left to the field, which ends the input with it.
    if (text[0] == '\n') return false;
    ownText.append(text, len);
    setString(ownText);
    return true;
}

bool CursorTextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, int len)
{
    const size_t removed = len > 0 ? static_cast<size_t>(len) : 0;
    // Counts bytes and stops at empty: removing 5 from a 3-byte text leaves size 0 instead of
    // wrapping below zero.
    ownText.resize(removed < ownText.size() ? ownText.size() - removed : 0);
    setString(ownText);
    return false;
}

bool CursorTextField::ccTouchBegan(Touch* touch, Event*)
{
    touchStart = touch->getLocation();
    // Claimed wherever it lands, because a tap outside the box must also reach ccTouchEnded to
    // close the keyboard.
    return true;
}

void CursorTextField::ccTouchEnded(Touch* touch, Event*)
{
    const Point end = touch->getLocation();
    // More than the threshold in whole points is a travel of threshold + 1
    // or more; measured as floats, so no touch point (however far off, or
    // not a number at all) overflows a conversion.
    const float travel = kDragThreshold + 1;
    if (std::fabs(end.x - touchStart.x) >= travel || std::fabs(end.y - touchStart.y) >= travel) {
        touchStart = Point(-1, -1);
        return;
    }
    if (isInTextField(end)) {
        openIME();
    } else {
        closeIME();
    }
}

Rect CursorTextField::getRect()
{
    return MailScreenParts::unscaledBox(this);
}

bool CursorTextField::isInTextField(const Point& point)
{
    return getRect().containsPoint(point);
}

void CursorTextField::openIME()
{
    attachWithIME();
}

void CursorTextField::closeIME()
{
    detachWithIME();
}
