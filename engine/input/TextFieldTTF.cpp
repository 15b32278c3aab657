/*
 * Keeps the typed text and the placeholder apart and lets the label show one of them. Changes to
 * either text or colour are stored first and then go through showCurrentText, which picks what is
 * visible. Keyboard input is offered to the delegate before the field changes itself, and the
 * field retains itself during those calls.
 */
#include "engine/input/TextFieldTTF.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize)
{
    return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment,
                                                     const std::string& fontName, float fontSize)
{
    auto* field = new TextFieldTTF();
    if (!field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize)) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize)
{
    if (!Label::initWithString(placeholder, fontName, fontSize, dimensions, alignment, TextVAlignment::Top)) {
        return false;
    }
    // Must be read before showCurrentText, which tints the label with the placeholder colour;
    // otherwise typed text would take that colour too.
    textColor_ = getColor();
    placeholder_ = placeholder;
    showCurrentText();
    return true;
}

void TextFieldTTF::setString(const std::string& text)
{
    inputText_ = text;
    showCurrentText();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    showCurrentText();
}

void TextFieldTTF::setColor(const Color3B& color)
{
    textColor_ = color;
    showCurrentText();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color)
{
    placeholderColor_ = color;
    showCurrentText();
}

bool TextFieldTTF::attachWithIME()
{
    return IMEDispatcher::instance().attachDelegate(this);
}

bool TextFieldTTF::detachWithIME()
{
    return IMEDispatcher::instance().detachDelegate(this);
}

bool TextFieldTTF::canAttachWithIME()
{
    // The delegate's true means refuse, so it is negated here; without a delegate the answer is
    // yes.
    return !(delegate_ && delegate_->onTextFieldAttachWithIME(this));
}

bool TextFieldTTF::canDetachWithIME()
{
    return !(delegate_ && delegate_->onTextFieldDetachWithIME(this));
}

void TextFieldTTF::insertText(const char* text, size_t len)
{
    if (!text || len == 0) return;
    // A delegate may take the field out of the scene while it is asked.
    retain();
    const std::string input(text, len);
    size_t pos = 0;
    while (true) {
        const size_t lineFeed = input.find('\n', pos);
        const std::string piece =
            input.substr(pos, lineFeed == std::string::npos ? std::string::npos : lineFeed - pos);
        if (!piece.empty()) insertPiece(piece);
        if (lineFeed == std::string::npos) break;
        // For "ab\ncd", "ab" goes in first and then the line feed is offered alone. If the
        // delegate answers true, the loop goes on to "cd"; otherwise "cd" is dropped, even when
        // the detach does not succeed.
        if (!(delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1))) {
            detachWithIME();
            break;
        }
        pos = lineFeed + 1;
    }
    release();
}

void TextFieldTTF::deleteBackward()
{
    if (inputText_.empty()) return;
    retain();
    // The delegate is shown bytes of this copy, so it may change the text.
    const std::string before = inputText_;
    const size_t removed = utf8::lastCharLength(before);
    const bool refused = delegate_ && delegate_->onTextFieldDeleteBackward(
        this, before.c_str() + before.size() - removed, static_cast<int>(removed));
    // Built from the copy, so a delegate that changes the text must answer true or its change is
    // overwritten. Removing a two-byte last character from a three-byte text leaves one byte.
    if (!refused) setString(before.substr(0, before.size() - removed));
    release();
}

void TextFieldTTF::onExit()
{
    // A delegate may refuse the detach, so forgetDelegate is the fallback for a field that is
    // leaving the scene anyway.
    if (isAttachedWithIME() && !detachWithIME()) IMEDispatcher::instance().forgetDelegate(this);
    Label::onExit();
}

void TextFieldTTF::insertPiece(const std::string& piece)
{
    if (delegate_ && delegate_->onTextFieldInsertText(this, piece.c_str(), static_cast<int>(piece.size()))) {
        return;
    }
    inputText_ += piece;
    showCurrentText();
}

void TextFieldTTF::showCurrentText()
{
    const bool empty = inputText_.empty();
    // The base versions are named explicitly: the field's own setString and setColor would store
    // the placeholder's values as the user's and call back into this method without end.
    Label::setString(empty ? placeholder_ : inputText_);
    Node::setColor(empty ? placeholderColor_ : textColor_);
}

}  // namespace engine
