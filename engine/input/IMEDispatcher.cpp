/*
 * Sends typed text and backspaces to at most one attached delegate, held as a bare pointer in a
 * single shared dispatcher, and provides the UTF-8 helpers for measuring and cutting text.
 * Attaching and detaching update attached_ before the delegate is told, so a delegate that queries
 * the dispatcher in its callback sees the new state. The keyboard listener is called last, once
 * attached_ is settled.
 */
#include "engine/input/IMEDispatcher.h"

#include "engine/base/Log.h"

namespace engine {

IMEDelegate::~IMEDelegate()
{
    // forgetDelegate calls none of the delegate's virtuals, which matters here because the derived
    // part is already destroyed.
    IMEDispatcher::instance().forgetDelegate(this);
}

IMEDispatcher& IMEDispatcher::instance()
{
    static IMEDispatcher dispatcher;
    return dispatcher;
}

bool IMEDispatcher::attachDelegate(IMEDelegate* delegate)
{
    if (!delegate) return false;
    if (attached_ == delegate) return true;
    if (!delegate->canAttachWithIME()) return false;
    // On a switch the listener hears only the true sent at the end, with no false for the old
    // delegate, so the keyboard is not closed in between.
    if (attached_) {
        if (!attached_->canDetachWithIME()) return false;
        IMEDelegate* old = attached_;
        attached_ = nullptr;
        old->didDetachWithIME();
    }
    attached_ = delegate;
    delegate->didAttachWithIME();
    notifyKeyboard(true);
    return true;
}

bool IMEDispatcher::detachDelegate(IMEDelegate* delegate)
{
    if (!delegate || attached_ != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    delegate->didDetachWithIME();
    notifyKeyboard(false);
    return true;
}

void IMEDispatcher::forgetDelegate(IMEDelegate* delegate)
{
    if (!delegate || attached_ != delegate) return;
    attached_ = nullptr;
    notifyKeyboard(false);
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len)
{
    if (!text) {
        log("IMEDispatcher: ignoring a null text");
        return;
    }
    if (attached_ && len > 0) attached_->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (attached_) attached_->deleteBackward();
}

void IMEDispatcher::notifyKeyboard(bool open)
{
    if (keyboardListener_) keyboardListener_(open);
}

namespace utf8 {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed character starting at pos, or 1 for a byte that
// starts none.
size_t charLengthAt(const std::string& text, size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t len = 1;
    // C0 and C1 could only start overlong forms and F5 upwards would exceed U+10FFFF, so those
    // bytes keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF) len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
    // A character cut off by the end of the text counts as one byte; this also keeps the loop
    // below inside the text.
    if (pos + len > text.size()) return 1;
    for (size_t i = 1; i < len; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return len;
}

}  // namespace

size_t lastCharLength(const std::string& text)
{
    if (text.empty()) return 0;
    size_t start = text.size() - 1;
    // Steps back over at most three continuation bytes. For 61 E2 82 AC start goes from 3 to 1,
    // where the length is 3 and reaches the end exactly, so the answer is 3.
    while (start > 0 && text.size() - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    // If the character found does not end at the text's end, the last byte is a stray: 61 80 gives
    // 1, not 2.
    return charLengthAt(text, start) == text.size() - start ? text.size() - start : 1;
}

size_t charCount(const std::string& text)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLengthAt(text, pos)) ++count;
    return count;
}

std::string truncate(const std::string& text, size_t maxChars)
{
    size_t pos = 0;
    for (size_t n = 0; n < maxChars && pos < text.size(); ++n) pos += charLengthAt(text, pos);
    return text.substr(0, pos);
}

}  // namespace utf8

}  // namespace engine
