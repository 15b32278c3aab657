// TextFieldTTF is a text label that takes its text from the device keyboard.
// While its text is empty it shows a placeholder (in the placeholder colour).
//
// attachWithIME opens the keyboard for the field and detachWithIME closes
// it; typed text arrives through the IME dispatcher as insertText and
// deleteBackward. A delegate, when set, is asked first at each step and
// refuses it by answering true:
// - typed text reaches the delegate without line feeds; a line feed reaches
//   it alone, in a call of its own, and (unless refused) ends the input by
//   detaching the field; text after it is dropped with the ended input;
// - a backspace removes the last whole UTF-8 character and tells the
//   delegate those bytes and their count.
// An answer of true to an insertion or deletion means the field skips its
// own change (the delegate may have changed the text itself). A field that
// leaves the scene lets go of the keyboard.
#pragma once

#include <string>

#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Label.h"

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // Each answers true to refuse.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int len) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* delText, int len) { return false; }
};

class TextFieldTTF : public Label, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder,
                                                  const std::string& fontName, float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment,
                                                  const std::string& fontName, float fontSize);
    virtual bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                     TextHAlignment alignment, const std::string& fontName,
                                     float fontSize);

    // The typed text (never the placeholder). Setting it shows it, or the
    // placeholder when it is empty.
    void setString(const std::string& text);
    const std::string& getString() const { return inputText_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }

    // Colours of the typed text (setColor) and of the placeholder; getColor
    // answers the one being shown.
    void setColor(const Color3B& color) override;
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Keyboard.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return IMEDispatcher::instance().isAttached(this); }

    // IMEDelegate: called by the dispatcher (the host or tests).
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;

    // Leaving the scene closes the keyboard.
    void onExit() override;
    const char* typeName() const override { return "TextFieldTTF"; }

private:
    void insertPiece(const std::string& piece);
    void showCurrentText();

    std::string inputText_;
    std::string placeholder_;
    Color3B textColor_;
    Color3B placeholderColor_ = Color3B(127, 127, 127);
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace engine
