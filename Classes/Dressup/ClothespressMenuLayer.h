// ClothespressMenuLayer is the wardrobe's first screen: a clothes rack with
// eight hangers, one per garment part, each under its part label. A tap on
// a hanger swings it through four pictures and then pushes the shop page of
// that part. The screen also carries the free-gift button (shown while the
// hub's video cool-down has run out), the video-reward panel on top of
// everything unless videos are blocked, the coin counter and a back button
// that pops back to the hub.
//
// Only its menus (and the video panel) take touches; the layer itself does
// not claim any. The hub pushes it through scene(); each return from the
// shop page runs onEnter again.
#pragma once

#include "Dressup/ClothespressLayer.h"
#include "Widgets/GestureLayer.h"
#include "engine/input/EditBox.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class ClothespressMenuLayer : public GestureLayer, public engine::EditBoxDelegate {
public:
    // A new scene holding a new category screen at z 1.
    static engine::Scene* scene();
    static ClothespressMenuLayer* create();
    ~ClothespressMenuLayer() override;
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "ClothespressMenuLayer"; }

    // Every 1.0 s (and once from init): the free-gift button follows the
    // hub's video timer.
    void update(float dt) override;

    // Menu handlers.
    void callClothespressLayer(engine::Ref* sender);
    void getGiftsFunc(engine::Ref* sender);
    void back(engine::Ref* sender);
    // Opens a new offer-wall screen over this one (z 0); no button of the
    // screen calls it.
    void showAppWall(engine::Ref* sender);
    // Sends the text of the screen's edit box, when it has one and the text
    // is not empty, as a redemption code; the screen has no edit box.
    void DuiHuan(engine::Ref* sender);

    // The swing of the tapped hanger, every 0.1 s until it pushes the page.
    void yijiastep(float dt);
    // The (hidden) coins label; also the "addMoney" observer.
    void refreshMoneyLabel(engine::Ref* sender);

    // A finished rewarded video brings this screen nothing: the hub grants
    // the free gift's garment.
    void getVideoRewards(int tag);

    // The screen holds no edit box of its own; an edit box that reports to
    // it changes nothing.
    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    // Parts of the screen, for the screens and tests that look at them.
    engine::MenuItem* getGiftButton() const { return giftButton_; }
    engine::MenuItemSprite* getHanger(int part) const { return hangers_[part]; }
    engine::Sprite* getPartLabel(int part) const { return partLabels_[part]; }
    engine::Sprite* getTaskMark() const { return taskMark_; }
    int getChosenPart() const { return chosenPart_; }

    static constexpr int kTag = 993;
    static constexpr int kParts = 8;
    // Depth of the video-reward panel, over everything else of the screen.
    static constexpr int kVideoPanelZ = 7;

private:
    // Building.
    void addHeader();
    void addRack();
    void addButtons();

    WardrobeFrame frame_;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* taskMark_ = nullptr;
    engine::MenuItem* giftButton_ = nullptr;
    engine::MenuItemSprite* hangers_[kParts] = {};
    engine::Sprite* partLabels_[kParts] = {};

    // The hanger swing: the hanger last tapped, the step in progress (1 … 5)
    // and the part whose page opens.
    engine::MenuItemSprite* swingingHanger_ = nullptr;
    int swingStep_ = 1;
    int chosenPart_ = 0;
};
