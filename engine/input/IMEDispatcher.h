// IMEDispatcher hands the text typed on the device keyboard to the one input
// widget that is attached to it (a keyboard text field or an edit box).
//
// A widget attaches by calling IMEDispatcher::attachDelegate: the dispatcher
// asks the widget whether it may attach and the current one whether it may
// let go, then tells both. The host (or a test) calls dispatchInsertText and
// dispatchDeleteBackward; they reach the attached widget only. The host may
// watch the keyboard through setKeyboardListener to show or hide its own
// keyboard or text input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// What a widget offers the dispatcher. A destroyed delegate detaches itself.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Asked before attaching and detaching; answering false refuses.
    virtual bool canAttachWithIME() { return true; }
    virtual bool canDetachWithIME() { return true; }
    // Told after attaching and detaching.
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}

    // Typed text (len bytes, not zero-terminated) and a backspace.
    virtual void insertText(const char* text, size_t len) = 0;
    virtual void deleteBackward() = 0;
};

class IMEDispatcher {
public:
    static IMEDispatcher& instance();

    // Attaches the delegate; true when it is attached afterwards.
    bool attachDelegate(IMEDelegate* delegate);
    // Detaches the delegate if it is the attached one; true when it let go.
    bool detachDelegate(IMEDelegate* delegate);
    // Forgets the delegate without asking it (used when it is destroyed).
    void forgetDelegate(IMEDelegate* delegate);

    IMEDelegate* attachedDelegate() const { return attached_; }
    bool isAttached(const IMEDelegate* delegate) const { return delegate && attached_ == delegate; }

    // Entry points for the host and tests. A null text is ignored.
    void dispatchInsertText(const char* text, size_t len);
    void dispatchDeleteBackward();

    // Called with true when a delegate attaches and false when it detaches.
    using KeyboardListener = std::function<void(bool open)>;
    void setKeyboardListener(KeyboardListener listener) { keyboardListener_ = std::move(listener); }

private:
    IMEDispatcher() = default;
    void notifyKeyboard(bool open);

    IMEDelegate* attached_ = nullptr;
    KeyboardListener keyboardListener_;
};

// UTF-8 helpers shared by the keyboard widgets. Malformed bytes count as one
// character each, so no text can make them read past its end.
namespace utf8 {
// Byte length of the last character of the text (0 for an empty text).
size_t lastCharLength(const std::string& text);
// Number of characters in the text.
size_t charCount(const std::string& text);
// The text cut after at most maxChars characters.
std::string truncate(const std::string& text, size_t maxChars);
}  // namespace utf8

}  // namespace engine
