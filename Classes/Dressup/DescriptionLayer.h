// DescriptionLayer is the garment card: a modal board that shows one garment
// large, with its description, over the screen that opened it. Any tap
// closes it with a ring effect and a chime, and releases the shop's purchase
// lock; when the card leaves the scene it tells its delegate, if one is set.
//
// Use, always in this order: DescriptionLayer::create() (which runs init),
// displayFileName(id), optionally setDelegate, then add the card to a node.
// The card is a child node, not a scene.
//
// The two free text functions below are shared with the doll, the appraisal
// and the owned-garment list.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Dictionary;
class Sprite;
class String;
}  // namespace engine

// Told when a card whose delegate is set leaves the scene.
class DescriptionDelegate {
public:
    virtual void descriptionBack() = 0;

protected:
    ~DescriptionDelegate() = default;
};

// Whether the array holds a string with the same characters as `text`.
// False for a null or empty array; a null element ends the search.
bool containsString(const engine::Array* array, const engine::String* text);
// The pieces of `text` between separators, as new strings in a new
// (autoreleased) array. A separator at the very start or end makes no empty
// piece; two in a row make one. The empty text gives one empty piece, a null
// text an empty array.
engine::Array* componentsSeparatedByString(const engine::String* text, char separator);

class DescriptionLayer : public engine::Layer {
public:
    static DescriptionLayer* create();
    ~DescriptionLayer() override;
    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "DescriptionLayer"; }

    // Fills the card for one garment: its card picture and its description.
    void displayFileName(engine::String* garmentId);
    void setDelegate(DescriptionDelegate* delegate) { delegate_ = delegate; }
    const std::string& getGarmentId() const { return garmentId_; }

    // A count badge on the frame whose number shows after 1.0 s; showCount
    // shows it at once.
    void addCount(int n);
    void showCount();
    // Offered for effects around the card; does nothing.
    void showHalo(engine::Node* node) {}

    // Targeted ahead of every screen and the shop's notices, swallowing.
    void registerWithTouchDispatcher() override;
    // Closes the card and claims the touch, wherever it lands.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Tag of the count label on the frame.
    static const int kCountTag = 254;

private:
    // The card picture file of a garment with this many drawing layers.
    std::string pictureFileFor(engine::String* garmentId, int parts) const;
    void addGarmentPicture(engine::String* garmentId, engine::Dictionary* record);
    void addDescription(const std::string& text);
    // The expanding ring left on the parent as the card closes.
    void leaveRing();

    // Layout: window size and the design frame's scales.
    float width_ = 0, sx_ = 1, sy_ = 1;
    // The frame picture; null once the card has closed.
    engine::Sprite* frame_ = nullptr;
    // Garments whose card picture has a file of its own, and garments pinned
    // by their bottom-right corner; owned by the card.
    engine::Array* ownPictureIds_ = nullptr;
    engine::Array* bottomAnchoredIds_ = nullptr;
    DescriptionDelegate* delegate_ = nullptr;  // not owned
    std::string garmentId_;
};
