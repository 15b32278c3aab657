// SignRewardLayer is the seven-day sign-in board the hub lays over itself
// when a login-day reward is due. It shows the seven day cards, the days
// already rewarded drawn as claimed, and a get button that claims today's
// reward through the hub and flips today's card. Two seconds later the board
// closes and tells the hub, which then may open the prize board.
//
// The hub creates it, adds it as its child, sets the login-day count and
// itself as owner, then calls show. The board has no touch handler of its
// own: only its get button takes touches.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class MainLayer;

class SignRewardLayer : public engine::Layer {
public:
    static const int kDayCount = 7;

    static SignRewardLayer* create();
    ~SignRewardLayer() override;
    const char* typeName() const override { return "SignRewardLayer"; }

    // Days already rewarded (0..6 while the board is open), and the hub.
    void setLoginDays(int days) { loginDays_ = days; }
    int getLoginDays() const { return loginDays_; }
    void setOwner(MainLayer* hub) { hub_ = hub; }

    // Builds the board.
    void show();
    // The get button: claims today's reward once and flips today's card.
    void click(engine::Ref* sender);
    // The one-shot close, 2 s after the claim.
    void hide(float dt);

    engine::Sprite* getBoard() const { return board_; }
    engine::Menu* getMenu() const { return menu_; }

private:
    int loginDays_ = 0;
    // The hub owns this board as its child, so it outlives it.
    MainLayer* hub_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Sprite* board_ = nullptr;
    float sx_ = 1;
    float sy_ = 1;
};
