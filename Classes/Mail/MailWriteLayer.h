// MailWriteLayer is the question writer: a letter sheet with a keyboard
// text field, the player's user id, a send button and a back button.
// Sending posts the text as a question to the game service and closes the
// screen; an empty text is refused with a box and the screen stays, and a
// question that could not be sent keeps the screen and its text with a box
// saying so.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class CursorTextField;

class MailWriteLayer : public engine::LayerColor {
public:
    // A new scene holding a new writer at z 1.
    static engine::Scene* scene();
    static MailWriteLayer* create();

    bool init() override;
    const char* typeName() const override { return "MailWriteLayer"; }

    // The two buttons.
    void send(engine::Ref* sender);
    void back(engine::Ref* sender);

    CursorTextField* getTextField() const { return textField; }
    engine::Label* getUserIdLabel() const { return userIdLabel; }

private:
    void addButtons();
    void addTextField();

    // Layout scales.
    float sx = 0;
    float sy = 0;
    // Children.
    engine::Label* userIdLabel = nullptr;
    CursorTextField* textField = nullptr;
};
