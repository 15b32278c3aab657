// LoginLayer is the nickname panel: a modal layer over the running scene
// with a picture panel, one name box and a button that stores the typed
// name as the player's profile on the game service. The reply handler adds
// it when the profile reply carries no nickname; the successful reply to
// the stored name replaces the scene, and the panel with it. Every touch
// its box and button do not take is swallowed.
#pragma once

#include "engine/input/EditBox.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class TargetedTouchDelegate;
class Touch;
class Sprite;
}  // namespace engine

class LoginLayer : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    // The layer's tag, and its z-order on the running scene.
    static const int kTag = 65535;

    static LoginLayer* create();

    bool init() override;
    const char* typeName() const override { return "LoginLayer"; }

    // Targeted ahead of every other handler, swallowing: every touch is
    // claimed, and handed to the button or the name box when it begins on
    // one of them. While a notice stands over the panel it gets them.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Sends the name box's text, untrimmed, as the nickname.
    void loginClicked(engine::Ref* sender);

    engine::EditBox* getNameBox() const { return nameBox; }

private:
    // Whether the scene holds a modal notice, which then stands over the panel.
    bool isUnderNotice() const;
    // The control that took the touch being tracked, if that is this touch.
    engine::TargetedTouchDelegate* trackedControl(const engine::Touch* touch) const;

    // The control a touch began on, and that touch.
    engine::TargetedTouchDelegate* tracked = nullptr;
    int trackedTouchId = 0;
    // Children; not owned.
    engine::Sprite* panel = nullptr;
    engine::Menu* loginMenu = nullptr;
    engine::EditBox* nameBox = nullptr;
};
