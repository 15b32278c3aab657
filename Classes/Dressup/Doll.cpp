/*
 * Dresses the doll by changing pictures on sprites that are made once. initWithLayout adds the
 * body and a hidden sprite for every layer listed in kParts; dress then sets texture, place and
 * visibility, and for bottoms and accessories the z. hideCovered runs inside dress, after the main
 * layer and before the extra ones, so leftovers of the previous garment vanish first. No outfit is
 * stored here: isWorn simply reads whether the main sprite is visible.
 */
#include "Dressup/Doll.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// What each part draws: its outfit key and the z of its layers 1..3 (0 for
// a layer the part does not have).
struct PartLayers {
    const char* key;
    // Indexed by layer number, so slot 0 is unused. As 0 means "no layer", a garment layer cannot
    // be given z 0, where the body sits.
    int z[4];
};

// The empty first row lets part numbers 1 to 8 index the table directly. Negative values lie
// behind the body.
const PartLayers kParts[Doll::kPartCount + 1] = {
    {nullptr, {0, 0, 0, 0}},
    {"toufa", {0, 8, -8, 0}},
    {"lianyiqun", {0, 6, -6, -6}},
    {"waitao", {0, 7, -7, 0}},
    {"shangyin", {0, 5, 0, 0}},
    {"xiazhuang", {0, 4, 0, 0}},
    {"wazi", {0, 1, 0, 0}},
    {"xiezi", {0, 3, -3, 0}},
    {"shipin", {0, 9, -9, 0}},
};

// The hair every doll starts with, and where hair sits.
const char* const kStartHair1 = "1055-1-hd.png";
const char* const kStartHair2 = "1055-2-hd.png";
const float kHairX = 386;
const float kHairY = 94;

// Guards the tables, which are indexed by part without further checks.
bool validPart(int part) { return part >= 1 && part <= Doll::kPartCount; }

// Accessories that take a z of their own, by id.
const char* const kAccessoriesAtCoat[] = {"8001", "8002", "8005", "8008", "8009", "8010", "8011", "8013",
                                          "8015", "8017", "8019", "8020", "8021", "8024", "8026"};
const char* const kAccessoriesBehind[] = {"8023", "8027"};
const char* const kAccessoriesInFront[] = {"8059", "8061", "8062", "8063", "8064", "8065", "8066", "8068"};

template <size_t N>
bool idIn(const std::string& id, const char* const (&ids)[N])
{
    return arrayContains(ids, id, N);
}

// Picks by id, first match wins: 8067 gives 1, 8050 falls in the range and gives 7, 8023 gives
// -10, behind all other layers, 8059 gives 11, in front of all others, and an unlisted 8003 gives
// 9.
int accessoryZ(const std::string& id)
{
    int n = std::atoi(id.c_str());
    if (id == "8067") return 1;
    if (n >= 8049 && n <= 8058) return 7;
    if (idIn(id, kAccessoriesAtCoat)) return 7;
    if (idIn(id, kAccessoriesBehind)) return -10;
    if (idIn(id, kAccessoriesInFront)) return 11;
    return 9;
}

// Most bottoms lie at 4, just under a top at 5. 5039 at 10 comes in front of coat and hair, while
// 5005 and 5008 at 2 go under the shoes at 3.
int bottomZ(const std::string& id)
{
    if (id == "5039") return 10;
    if (id == "5005" || id == "5008") return 2;
    return 4;
}

// A garment record's "position" text "x,y"; (0, 0) with a log line when it
// does not hold two numbers.
Point recordPosition(Dictionary* record, const std::string& id)
{
    const char* text = record->valueForKey("position")->getCString();
    float x = 0, y = 0;
    // Both numbers must be read: "386,94" passes, while "386" falls back to (0, 0) and loses its x
    // as well.
    if (std::sscanf(text, "%f,%f", &x, &y) != 2) {
        log("Doll: garment %s has no usable position '%s'", id.c_str(), text);
        return Point(0, 0);
    }
    return Point(x, y);
}

}  // namespace

Doll* Doll::create(float scale, float windowHeight)
{
    auto* doll = new Doll();
    if (!doll->initWithLayout(scale, windowHeight)) {
        delete doll;
        return nullptr;
    }
    doll->autorelease();
    return doll;
}

bool Doll::initWithLayout(float scale, float windowHeight)
{
    if (!Sprite::init()) return false;
    // Set before any picture is added, because toWindow and addPicture use both values.
    scale_ = scale;
    windowHeight_ = windowHeight;
    setAnchorPoint(Point(1, 1));
    Sprite* body = addPicture("D_tovatova-hd.png", 121, 121, 0);
    // addPicture anchors by the top-right corner; this makes the body's point its top-left corner
    // instead.
    body->setAnchorPoint(Point(0, 1));
    // Shares z 0 with the body and is added after it, so it is drawn over the face.
    closedEyes_ = addPicture("biyan-hd.png", 290, 175, 0);
    closedEyes_->setVisible(false);
    tshirt_ = addPicture("jichuchangT-hd.png", 338, 242, 2);
    for (int part = 1; part <= kPartCount; ++part) addPart(part);
    // Needs the sprites from addPart. Both hair layers show from the start.
    setLayerPicture(layers_[kHair][1], kStartHair1, toWindow(kHairX, kHairY));
    setLayerPicture(layers_[kHair][2], kStartHair2, toWindow(kHairX, kHairY));
    setLayerShown(kHair, 1, true);
    setLayerShown(kHair, 2, true);
    return true;
}

const char* Doll::partKey(int part) { return validPart(part) ? kParts[part].key : nullptr; }

// Only accessories and bottoms look at the id; other parts take layer 1 of the table, and an
// invalid part gives 0.
int Doll::garmentZ(int part, const std::string& id)
{
    if (part == kAccessory) return accessoryZ(id);
    if (part == kBottom) return bottomZ(id);
    return validPart(part) ? kParts[part].z[1] : 0;
}

void Doll::dress(int part, const std::string& id, Dictionary* record, bool on)
{
    if (!validPart(part) || !record) {
        log("Doll: cannot dress part %d with %s", part, id.c_str());
        return;
    }
    int pictures = std::atoi(record->valueForKey("parts")->getCString());
    Point design = recordPosition(record, id);
    Point at = toWindow(design.x, design.y);
    // A single picture has no number in its name: "2001" gives "2001-hd.png" with one picture and
    // "2001-1-hd.png" with more.
    setLayerPicture(layers_[part][1], id + (pictures == 1 ? "-hd.png" : "-1-hd.png"), at);
    setLayerShown(part, 1, on);
    // Done for every such garment, not just the special ones: after 8059 at 11, the sprite has to
    // come back to 9 for 8003.
    if (part == kAccessory || part == kBottom) reorderChild(layers_[part][1], garmentZ(part, id));
    // Hides this part's old extra layers, which the lines below show again if the new garment has
    // them. Called later, it would hide the new ones too. It also runs when a garment is taken
    // off.
    hideCovered(part);
    // Tops, bottoms and socks have no second sprite, whatever the record says.
    if (pictures >= 2 && layers_[part][2]) {
        setLayerPicture(layers_[part][2], id + "-2-hd.png", at);
        // Hair shows its second picture even with on false, matching hideCovered, which keeps its
        // first one visible.
        setLayerShown(part, 2, part == kHair || on);
    }
    // Only the dress row has a third layer.
    if (pictures == 3 && part == kDress) {
        setLayerPicture(layers_[part][3], id + "-3-hd.png", at);
        setLayerShown(part, 3, on);
    }
}

void Doll::undress()
{
    tshirt_->setVisible(true);
    // Starts at the dress, part 2, so the hair stays on.
    for (int part = kDress; part <= kPartCount; ++part) {
        for (int number = 1; number <= 3; ++number) setLayerShown(part, number, false);
    }
}

bool Doll::isWorn(int part) const { return validPart(part) && layers_[part][1]->isVisible(); }

Sprite* Doll::layer(int part, int number) const
{
    if (!validPart(part) || number < 1 || number > 3) return nullptr;
    return layers_[part][number];
}

// Body, eyes and T-shirt come through here. The point is where the picture's top-right corner
// lands.
Sprite* Doll::addPicture(const char* file, float x, float y, int z)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Point(1, 1));
    sprite->setPosition(toWindow(x, y));
    sprite->setScale(scale_);
    addChild(sprite, z);
    return sprite;
}

void Doll::addPart(int part)
{
    for (int number = 1; number <= 3; ++number) {
        int z = kParts[part].z[number];
        // The pointer stays null, which setLayerShown and layer() allow for.
        if (z == 0) continue;
        Sprite* sprite = Sprite::create();
        sprite->setAnchorPoint(Point(1, 1));
        sprite->setVisible(false);
        // Only the main sprite carries the part number, so a search by tag cannot return an extra
        // layer.
        addChild(sprite, z, number == 1 ? part : kNodeTagInvalid);
        layers_[part][number] = sprite;
    }
}

// Putting on a garment hides the layers it replaces or covers.
void Doll::hideCovered(int part)
{
    switch (part) {
    case kHair:
        // The second layer stays hidden unless dress finds that the new hair has one.
        setLayerShown(kHair, 1, true);
        setLayerShown(kHair, 2, false);
        break;
    case kDress:
        // A dress excludes top and bottom, and either of those removes all dress layers. Layer 1
        // is left alone here because dress has just set it.
        setLayerShown(kDress, 2, false);
        setLayerShown(kDress, 3, false);
        setLayerShown(kTop, 1, false);
        setLayerShown(kBottom, 1, false);
        break;
    case kTop:
    case kBottom:
        for (int number = 1; number <= 3; ++number) setLayerShown(kDress, number, false);
        break;
    case kCoat:
    case kShoes:
    case kAccessory:
        setLayerShown(part, 2, false);
        break;
    // Socks have one layer and cover nothing.
    default:
        break;
    }
}

void Doll::setLayerShown(int part, int number, bool shown)
{
    if (Sprite* sprite = layers_[part][number]) sprite->setVisible(shown);
}

void Doll::setLayerPicture(Sprite* sprite, const std::string& file, const Point& at)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    sprite->setTexture(texture);
    // The sprites start empty and sizes differ between garments, so the rectangle must follow each
    // new texture or the picture would be cut wrongly.
    sprite->setTextureRect(Rect(Point(0, 0), texture->getContentSize()));
    sprite->setPosition(at);
    sprite->setScale(scale_);
}

// Turns y round: with scale 0.5 and height 480, design point (386, 94) lands at (193, 433).
Point Doll::toWindow(float x, float y) const { return Point(x * scale_, windowHeight_ - y * scale_); }

bool arrayContains(const char* const* list, const std::string& text, size_t count)
{
    if (!list) return false;
    for (size_t i = 0; i < count; ++i) {
        // Null entries are skipped and do not end the search.
        if (list[i] && text == list[i]) return true;
    }
    return false;
}

bool haveClothes(Dictionary* outfit)
{
    if (!outfit) return false;
    // Only the presence of a key counts, not its value. Hair, socks, shoes and accessories alone
    // do not make an outfit.
    for (const char* key : {"lianyiqun", "waitao", "shangyin", "xiazhuang"}) {
        if (outfit->hasKey(key)) return true;
    }
    return false;
}

bool isCCDictionaryEqual(Dictionary* a, Dictionary* b)
{
    // A null outfit equals nothing, not even another null.
    return a && b && a->count() > 0 && valuesEqual(a, b);
}
