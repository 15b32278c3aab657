// Doll is the dress-up heroine on the hub: an empty sprite holding the body,
// the closed eyes, the base T-shirt and one main sprite per garment part
// (tagged with the part number 1..8) with up to two extra layers. Each layer
// sits at a fixed z so hair, dress, coat and accessories fall in front of or
// behind the body; a few accessories and bottoms move to a z of their own.
//
// The doll only draws: which garment is worn in which part is the hub's
// outfit. Its children are placed in window points: a design point (x, y),
// y measured from the top, lands at (x * scale, window height - y * scale).
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Dictionary;
}

class Doll : public engine::Sprite {
public:
    // Garment parts, numbered as the part tabs and the main sprites' tags.
    static const int kHair = 1;
    static const int kDress = 2;
    static const int kCoat = 3;
    static const int kTop = 4;
    static const int kBottom = 5;
    static const int kSocks = 6;
    static const int kShoes = 7;
    static const int kAccessory = 8;
    static const int kPartCount = 8;

    static Doll* create(float scale, float windowHeight);
    bool initWithLayout(float scale, float windowHeight);
    const char* typeName() const override { return "Doll"; }

    // The outfit key of a part 1..8 ("toufa" ... "shipin"); null outside.
    static const char* partKey(int part);
    // The z a garment's main sprite takes in its part.
    static int garmentZ(int part, const std::string& id);

    // Puts a garment on (shown) or takes it off (hidden) in its part, with
    // its extra layers, and hides what it covers. The record is the
    // garment's catalogue entry ("parts", "position"). Hair never comes off:
    // the caller keeps it selected.
    void dress(int part, const std::string& id, engine::Dictionary* record, bool on);
    // Hides every garment but the hair.
    void undress();
    // Whether the part's main sprite is shown.
    bool isWorn(int part) const;

    // The part's main sprite (layer 1) or an extra layer (2, 3); null where
    // the part has none.
    engine::Sprite* layer(int part, int number) const;
    engine::Sprite* tshirt() const { return tshirt_; }
    engine::Sprite* closedEyes() const { return closedEyes_; }

private:
    engine::Sprite* addPicture(const char* file, float x, float y, int z);
    void addPart(int part);
    void hideCovered(int part);
    void setLayerShown(int part, int number, bool shown);
    void setLayerPicture(engine::Sprite* sprite, const std::string& file, const engine::Point& at);
    engine::Point toWindow(float x, float y) const;

    float scale_ = 1;
    float windowHeight_ = 0;
    // Children, indexed by part (0 unused) and layer (1..3).
    engine::Sprite* layers_[kPartCount + 1][4] = {};
    engine::Sprite* tshirt_ = nullptr;
    engine::Sprite* closedEyes_ = nullptr;
};

// Outfit helpers: an outfit maps part keys to garment id texts.

// True when the outfit has a dress, coat, top or bottom; false for none.
bool haveClothes(engine::Dictionary* outfit);
// Whether the text equals one of the first count entries of the list.
bool arrayContains(const char* const* list, const std::string& text, size_t count);
// Equal outfits: the same key count (not zero), every key of a in b with the
// same text. Two empty outfits are not equal.
bool isCCDictionaryEqual(engine::Dictionary* a, engine::Dictionary* b);
