/*
 * Builds a garment card from its catalogue record and takes it apart at the first touch. init
 * makes the frame and two id lists, which later decide the picture's file name and its anchor.
 * displayFileName looks up the record and adds picture and text as separate children, so a missing
 * picture does not cost the description. A touch leaves a ring on the parent and removes the card,
 * and the removal leads through onExit to the delegate.
 */
#include "Dressup/DescriptionLayer.h"

#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The dispatcher serves lower numbers first, so this must stay below the priority of whatever the
// card has to cover.
const int kCardPriority = -160;

const char* const kOwnPictureIds[] = {
    "1029", "1030", "1034", "1036", "1039", "1041", "1042", "1043", "1045", "1049", "2009", "2010",
    "2041", "3001", "3004", "3005", "3006", "3011", "3013", "3014", "3015", "4002", "6016", "7004",
    "7012", "7015", "7016", "7017", "7019", "7020", "7021", "7022", "7024", "7030", "7031", "7038",
    "7039", "7040", "7043", "7047", "7050", "7052", "7053", "7054", "8023", "8027", "8032", "8040"};
const char* const kBottomAnchoredIds[] = {"6103", "7100", "7101", "7102", "7103", "7104"};

// Makes a list that outlives the autorelease pool. The caller owns one reference and has to
// release it. N comes from the table, so adding an id needs no other change.
template <size_t N>
Array* retainedTextArray(const char* const (&ids)[N])
{
    Array* array = Array::createWithCapacity(N);
    for (const char* id : ids) array->addObject(String::create(id));
    array->retain();
    return array;
}

// The record's "desPosition" as two numbers; a missing piece reads as 0.
Point designPosition(Dictionary* record, const std::string& garmentId)
{
    // "200,300" gives (200, 300). Pieces after the second are ignored without a log line.
    Array* pieces = componentsSeparatedByString(record->valueForKey("desPosition"), ',');
    if (pieces->count() < 2) {
        log("DescriptionLayer: garment %s has no \"desPosition\" of two numbers", garmentId.c_str());
    }
    auto piece = [pieces](unsigned int i) {
        auto* text = dynamic_cast<String*>(pieces->objectAtIndex(i));
        return text ? text->floatValue() : 0.0f;
    };
    return Point(piece(0), piece(1));
}

}  // namespace

bool containsString(const Array* array, const String* text)
{
    if (!array || !text) return false;
    for (Ref* element : *array) {
        if (!element) return false;
        // An element of another type is skipped, while a null one ends the search.
        auto* candidate = dynamic_cast<String*>(element);
        if (candidate && candidate->getString() == text->getString()) return true;
    }
    return false;
}

Array* componentsSeparatedByString(const String* text, char separator)
{
    Array* pieces = Array::create();
    if (!text) return pieces;
    const std::string& whole = text->getString();
    // Skips one leading separator: ",a,,b," gives "a", "" and "b".
    size_t start = whole.empty() || whole[0] != separator ? 0 : 1;
    while (true) {
        size_t end = whole.find(separator, start);
        if (end == std::string::npos) {
            // A separator as the last character ends the last piece.
            if (start < whole.size() || pieces->count() == 0) pieces->addObject(String::create(whole.substr(start)));
            return pieces;
        }
        pieces->addObject(String::create(whole.substr(start, end - start)));
        start = end + 1;
    }
}

DescriptionLayer* DescriptionLayer::create()
{
    return createInitialized<DescriptionLayer>();
}

DescriptionLayer::~DescriptionLayer()
{
    safeRelease(ownPictureIds_);
    safeRelease(bottomAnchoredIds_);
}

bool DescriptionLayer::init()
{
    // Clears the delegate, so one set before init would be lost.
    delegate_ = nullptr;
    if (!Layer::init()) return false;
    width_ = Director::getInstance()->getWinSize().width;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    setTouchEnabled(true);

    frame_ = Sprite::create("W_yifushuoming-hd.png");
    frame_->setAnchorPoint(Point(0.5f, 1));
    frame_->setScaleX(sx_);
    frame_->setScaleY(sy_);
    // Only the y of the design point is used; x comes from the real window width, which keeps the
    // frame centred.
    frame_->setPosition(Point(width_ / 2, ScreenLayout::toScreen(320, 164).y));
    addChild(frame_, 0);

    // Both are null on the first run; releasing them here keeps a repeated init from leaking the
    // old lists.
    safeRelease(ownPictureIds_);
    safeRelease(bottomAnchoredIds_);
    ownPictureIds_ = retainedTextArray(kOwnPictureIds);
    bottomAnchoredIds_ = retainedTextArray(kBottomAnchoredIds);
    return true;
}

// Each call adds a picture and a label and removes none, so a card is filled once.
void DescriptionLayer::displayFileName(String* garmentId)
{
    // Keeps a copy of the text, so getGarmentId does not depend on the caller's String staying
    // alive.
    garmentId_ = garmentId ? garmentId->getString() : std::string();
    Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName(garmentId_.c_str());
    if (!record) {
        log("DescriptionLayer: garment \"%s\" is not in the catalogue; the card stays empty", garmentId_.c_str());
        return;
    }
    addGarmentPicture(garmentId, record);
    addDescription(record->valueForKey("description")->getString());
}

std::string DescriptionLayer::pictureFileFor(String* garmentId, int parts) const
{
    const std::string& id = garmentId->getString();
    // The list wins over the part count: "1029" gives "D1029-hd.png" in any case. An unlisted id
    // such as "1001" gives "1001-hd.png" with one part and "1001quan-hd.png" otherwise.
    if (containsString(ownPictureIds_, garmentId)) return "D" + id + "-hd.png";
    return parts == 1 ? id + "-hd.png" : id + "quan-hd.png";
}

void DescriptionLayer::addGarmentPicture(String* garmentId, Dictionary* record)
{
    std::string file = pictureFileFor(garmentId, record->valueForKey("parts")->intValue());
    // Checked first because the sprite is used below without a null test.
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        log("DescriptionLayer: no card picture \"%s\"; the card shows no garment", file.c_str());
        return;
    }
    Point at = designPosition(record, garmentId_);
    float scale = record->valueForKey("scale")->floatValue();
    Sprite* picture = Sprite::create(file);
    // The position is the same either way; the anchor decides whether the picture extends up or
    // down from it.
    picture->setAnchorPoint(containsString(bottomAnchoredIds_, garmentId) ? Point(1, 0) : Point(1, 1));
    picture->setScaleX(scale * sx_);
    picture->setScaleY(scale * sy_);
    // Shifts the record's position into the card: (200, 300) becomes design point (330, 250).
    picture->setPosition(ScreenLayout::toScreen(at.x + 130, at.y - 50));
    addChild(picture, 0);
}

void DescriptionLayer::addDescription(const std::string& text)
{
    // The text wraps inside this box, which follows the screen scales.
    Label* label = Label::create(text, DicManager::getFontName(), 24, Size(334 * sx_, 95 * sy_),
                                 TextHAlignment::Left);
    label->setColor(Color3B(0, 0, 0));
    label->setAnchorPoint(Point(0.5f, 1));
    label->setPosition(Point(width_ / 2, ScreenLayout::toScreen(0, 700).y));
    addChild(label, 0);
}

void DescriptionLayer::addCount(int n)
{
    // The frame is null before init and after closing. Badge and number are its children, so they
    // use its own coordinates and take on its scale.
    if (!frame_) return;
    Sprite* badge = Sprite::create("W_yijiayuan_zhong-hd.png");
    badge->setPosition(Point(450, 535));
    frame_->addChild(badge);
    Label* count = Label::create(format("%d", n), "Constantia", 32);
    count->setColor(Color3B(75, 54, 45));
    count->setPosition(Point(450, 535 - 15));
    count->setVisible(false);
    frame_->addChild(count, 0, kCountTag);
    // If showCount has already shown the number, the delayed Show changes nothing.
    count->runAction(Sequence::create(DelayTime::create(1.0f), Show::create(), nullptr));
}

void DescriptionLayer::showCount()
{
    Node* count = frame_ ? frame_->getChildByTag(kCountTag) : nullptr;
    if (count) count->setVisible(true);
}

void DescriptionLayer::registerWithTouchDispatcher()
{
    // Without swallowing, the tap that closes the card would also press whatever lies under it.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kCardPriority, true);
}

bool DescriptionLayer::ccTouchBegan(Touch*, Event*)
{
    // A hidden card lets the touch through, and a card already closing does not close twice.
    if (!isVisible()) return false;
    // Has to come before the removal, while getParent still finds the parent.
    leaveRing();
    DicManager* manager = DicManager::shareDicManager();
    manager->playEffect("ding.wav");
    setVisible(false);
    manager->popupLock = false;
    // Cleared before the children go, so addCount and showCount cannot reach a removed frame.
    frame_ = nullptr;
    removeAllChildrenWithCleanup(true);
    // May drop the last reference to the card, so no member is used after it.
    removeFromParentAndCleanup(true);
    return true;
}

void DescriptionLayer::leaveRing()
{
    Node* parent = getParent();
    if (!parent) return;
    Sprite* ring = Sprite::create("sprand_ring.png");
    ring->setPosition(ScreenLayout::toScreen(320, 400));
    ring->setScale(0.1f);
    // Added to the parent because the card's own children are removed at once, while the ring
    // grows for 0.7 s.
    parent->addChild(ring, 0);
    ring->runAction(Sequence::create(ScaleTo::create(0.7f, 4), Hide::create(), nullptr));
}

// Runs on every exit, also when the whole scene leaves and not only after a tap. The delegate is
// not owned, so it must outlive the card or be set to null.
void DescriptionLayer::onExit()
{
    Layer::onExit();
    if (delegate_) delegate_->descriptionBack();
}
