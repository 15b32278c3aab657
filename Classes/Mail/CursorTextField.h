// CursorTextField is the keyboard text field of the question writer: a
// text label that opens the device keyboard when tapped inside its box and
// closes it when tapped outside (a touch that travels more than 32 points
// either way is a drag and does neither). It keeps its own copy of the
// typed text and shows it; a line feed ends the input and is not added. It
// draws no cursor and sets no length limit.
#pragma once

#include <string>

#include "engine/input/TextFieldTTF.h"
#include "engine/input/TouchDelegate.h"

class CursorTextField : public engine::TextFieldTTF,
                        public engine::TextFieldDelegate,
                        public engine::TargetedTouchDelegate {
public:
    // A new field with empty text showing the placeholder; null when it
    // cannot be made.
    static CursorTextField* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // Enters with a targeted touch handler at 0 that does not swallow, and
    // is its own delegate; leaving removes the handler.
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "CursorTextField"; }

    // Keyboard delegate.
    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* delText, int len) override;

    // Touches.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The unscaled box around the position, in the parent's space.
    engine::Rect getRect();
    bool isInTextField(const engine::Point& point);
    void openIME();
    void closeIME();

private:
    // Where the current touch began; (-1, -1) after a drag.
    engine::Point touchStart;
    // The typed text, which the field shows.
    std::string ownText;
};
