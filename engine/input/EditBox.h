// EditBox is a single-line text box: a stretched background picture with the
// text (or, while the text is empty, a placeholder) drawn over it.
//
// A tap on the box starts editing: the box attaches to the IME dispatcher,
// so the text the host or a test dispatches reaches insertText and
// deleteBackward. Typed text never makes the box hold more than the maximum
// length in characters (0: no limit); a line feed is the return key: editing
// ends (editBoxEditingDidEnd) and the delegate hears editBoxReturn. Text set
// by code (setText) is cut to the maximum length too but raises no delegate
// call. The input mode, input flag and return type are kept for the host's
// keyboard; the password flag also shows the text as asterisks.
//
// The box's opacity applies to its background only, so a box whose own
// background is made invisible still shows its text.
#pragma once

#include <string>

#include "engine/input/IMEDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class Label;
class Scale9Sprite;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxReturn(EditBox* editBox) {}
};

class EditBox : public Node, public TargetedTouchDelegate, public IMEDelegate {
public:
    // The touch priority of a box nobody set one for.
    static constexpr int kDefaultTouchPriority = -128;

    // A box of the given size over the background (stretched to it; an empty
    // picture when null); autoreleased.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Text and placeholder.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }

    // Looks.
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setOpacity(uint8_t opacity) override;
    void setContentSize(const Size& size) override;
    Scale9Sprite* getBackground() const { return background_; }
    // The label showing the text or the placeholder.
    Label* getLabel() const { return label_; }

    // Keyboard settings.
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Editing.
    bool beginEditing();
    void endEditing();
    bool isEditing() const { return IMEDispatcher::instance().isAttached(this); }

    // Touches: a targeted handler that swallows the touches it claims.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;

    // IMEDelegate.
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "EditBox"; }

private:
    bool containsTouch(const Touch* touch) const;
    void insertPiece(const std::string& piece);
    void pressReturn();
    void refreshLabel();

    // Parts.
    Scale9Sprite* background_ = nullptr;
    Label* label_ = nullptr;

    // Content.
    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    Color3B fontColor_;
    Color3B placeholderColor_ = Color3B(127, 127, 127);

    // Keyboard settings.
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;

    // Collaborators and touch registration.
    EditBoxDelegate* delegate_ = nullptr;
    int touchPriority_ = kDefaultTouchPriority;
    bool touchRegistered_ = false;
};

}  // namespace engine
