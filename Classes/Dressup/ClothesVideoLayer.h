// ClothesVideoLayer is the wardrobe's video-reward panel: a modal panel the
// category screen adds over itself that offers a rewarded video for two free
// garments. While the wardrobe video timer runs it shows the countdown; once
// the timer is out its OK button asks the host for a video with tag 0. The
// finished video reaches getVideoRewards through the game-state manager:
// both garments are granted at once, the first shown on a garment card 0.5 s
// later, the second on another card when that one closes. The close button
// removes the panel.
//
// The panel is the manager's videoClothesLayer from init until it is closed
// or destroyed, so a reward that arrives later gives nothing.
#pragma once

#include <string>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class ClothesVideoLayer : public engine::LayerColor, public DescriptionDelegate, public VideoRewardDelegate {
public:
    static ClothesVideoLayer* create();
    ~ClothesVideoLayer() override;
    bool init() override;
    const char* typeName() const override { return "ClothesVideoLayer"; }

    // Targeted at the screens' menu priority, swallowing every touch.
    void registerWithTouchDispatcher() override;
    // Claims every touch its buttons leave; moves and ends do nothing.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The two buttons.
    void okCallBack(engine::Ref* sender);
    void closeCallBack(engine::Ref* sender);
    // Every 1.0 s: follows the wardrobe video timer.
    void updateClothesResetTime(float dt);
    // A watched tag-0 video (the tag is not used).
    void getVideoRewards(int tag) override;
    // One-shot: the first reward garment's card.
    void showGiftClothesTips(float dt);
    // A card this panel opened has closed.
    void descriptionBack() override;

    // Tags of the panel's parts, for lookup.
    static const int kPanelTag = 1;
    static const int kMenuTag = 2;
    static const int kOkTag = 3;
    static const int kCloseTag = 4;
    static const int kCountdownTag = 5;

private:
    void initData();
    // Grants one random saleable garment and announces it; answers its id,
    // or an empty text when there is nothing to grant.
    std::string grantRandomGarment();
    // A garment card for the id over the panel, telling the panel when it closes.
    void openCard(const std::string& garmentId);
    void showOkButton(bool shown);
    // Stops being the manager's receiver of wardrobe video rewards.
    void dropVideoRegistration();

    engine::MenuItem* okButton_ = nullptr;
    engine::MenuItem* closeButton_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    // A reward's first card is out and its second garment's card is still to come.
    bool secondGarmentDue_ = false;
    // The first and second garments of the last reward.
    std::string rewardGarmentId_;
    std::string secondGarmentId_;
};
