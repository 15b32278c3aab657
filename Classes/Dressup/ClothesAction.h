// ClothesAction is the wardrobe shop's purchase confirmation: a board with
// a yes and a no button over the shop page. It takes every touch while it
// shows, so only its two buttons (and the page's back button, which answers
// before it) react. Either button tells the delegate, releases the shop's
// purchase lock and removes the board.
//
// Use: ClothesAction::create(), setDelegate, then add it to the page. Its
// touch handler goes when it leaves the scene.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// Told which button of the confirmation was tapped.
class ClothesActionDelegate {
public:
    virtual void clothesActionYES() = 0;
    virtual void clothesActionNO() = 0;

protected:
    ~ClothesActionDelegate() = default;
};

class ClothesAction : public engine::Layer {
public:
    static ClothesAction* create();
    bool init() override;
    const char* typeName() const override { return "ClothesAction"; }

    void setDelegate(ClothesActionDelegate* delegate) { delegate_ = delegate; }

    // Targeted, swallowing every touch and doing nothing with it.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The buttons.
    void yes(engine::Ref* sender);
    void no(engine::Ref* sender);

    engine::MenuItem* getYesItem() const { return yesItem_; }
    engine::MenuItem* getNoItem() const { return noItem_; }
    engine::Menu* getMenu() const { return menu_; }

    static constexpr int kTouchPriority = -177;
    static constexpr int kMenuPriority = -178;

private:
    // Releases the lock and takes the board away.
    void close();

    ClothesActionDelegate* delegate_ = nullptr;  // not owned
    engine::MenuItem* yesItem_ = nullptr;
    engine::MenuItem* noItem_ = nullptr;
    engine::Menu* menu_ = nullptr;
};
