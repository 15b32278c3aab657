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
class Sprite;
}  // namespace engine

class LoginLayer : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    // The layer's tag, and its z-order on the running scene.
    static const int kTag = 65535;

    static LoginLayer* create();

    bool init() override;
    const char* typeName() const override { return "LoginLayer"; }

    // Targeted at -128 (after its own controls, before the screen's menus),
    // swallowing; every touch that reaches it is claimed.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Sends the name box's text, untrimmed, as the nickname.
    void loginClicked(engine::Ref* sender);

    engine::EditBox* getNameBox() const { return nameBox; }

private:
    // Children; not owned.
    engine::Sprite* panel = nullptr;
    engine::Menu* loginMenu = nullptr;
    engine::EditBox* nameBox = nullptr;
};
