// ChangeClothesLayerRight is the right-hand dressing panel of the hub: eight
// part tabs with their "new" badges, the change-clothes button, the
// background button and the OK button that submits the worn outfit for the
// running task. The hub places it off to the right and slides it in for
// dressing mode; taps reach the hub through its ChangeClothesDelegate.
//
// A badge lights when a "newClothes" notification brings a garment of its
// part and goes out when its tab is tapped; the state is kept in the stored
// bools "newSprite0" .. "newSprite7" so it outlives a restart.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class String;
class MenuItem;
class Sprite;
}  // namespace engine

class ChangeClothesDelegate;

class ChangeClothesLayerRight : public engine::Layer {
public:
    static constexpr int kPartCount = 8;
    // Tag of the background button; the tabs carry their part 1..8.
    static constexpr int kBackgroundTag = 99;
    // The z at which the no-clothes notice opens over the panel.
    static constexpr int kNoticeZ = 255;

    static ChangeClothesLayerRight* create();
    ~ChangeClothesLayerRight() override;
    bool init() override;
    const char* typeName() const override { return "ChangeClothesLayerRight"; }

    void setDelegate(ChangeClothesDelegate* delegate) { delegate_ = delegate; }

    // Menu handlers: a part tab or the background button opens the strip;
    // the change-clothes button toggles dressing mode; OK submits.
    void callClothes(engine::Ref* sender);
    void changeclothesClicked(engine::Ref* sender);
    void changeclothesOKClicked(engine::Ref* sender);
    // "newClothes" handler: {"fileName": [garment ids]} lights the badge of
    // the first garment's part.
    void newClothes(engine::Ref* object);

    // The OK button shows while a task is in progress; the tabs take taps
    // when enabled.
    void menuTouch(bool enabled);
    // Applies the hide flags: the button menu and the panel itself.
    void setVelumiroHidden();
    void setHideFlags(bool hideButtons, bool hidePanel);
    bool isHideButtons() const { return hideButtons_; }
    bool isHidePanel() const { return hidePanel_; }

    // The first n characters of a text as a new text; null when n is 0.
    static engine::String* subIndexTo(unsigned int length, const char* text);
    // The panel's own background hook; backgrounds are chosen through the
    // strip, so it does nothing.
    void callBG() {}

    // Parts of the panel.
    engine::Menu* getTabMenu() const { return tabMenu_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    engine::MenuItem* getTab(int part) const;
    engine::Sprite* getBadge(int part) const;
    engine::MenuItem* getOKButton() const { return okButton_; }
    engine::MenuItem* getBackgroundButton() const { return backgroundButton_; }

private:
    void addFrame();
    void addBadges();
    void addTabs();
    void addButtons();
    // Shows or hides a part's badge and stores the state.
    void setBadge(int part, bool lit);

    // Layout.
    float sx_ = 1;
    float sy_ = 1;
    float windowHeight_ = 0;

    // Children (owned by the node tree); index 0 unused.
    engine::Menu* tabMenu_ = nullptr;
    engine::MenuItem* tabs_[kPartCount + 1] = {};
    engine::Sprite* badges_[kPartCount + 1] = {};
    engine::Menu* buttonMenu_ = nullptr;
    engine::MenuItem* okButton_ = nullptr;
    engine::MenuItem* backgroundButton_ = nullptr;

    // The hub (not owned) and the slide state it sets.
    ChangeClothesDelegate* delegate_ = nullptr;
    bool hideButtons_ = false;
    bool hidePanel_ = false;
};
