/*
 * Runs a scripted two-speaker conversation that advances by touch. setType turns a range of string
 * ids into an array of line dictionaries and rewinds currentLine_. Each touch then goes through
 * ccTouchBegan to nextDialog, which hands the line's key and expression to changExpression and
 * playVoice before it fills one of the two text labels. When nextDialog reports that no line is
 * left, the touch handler pops the running scene. awardWithRate stands apart and uses no layer
 * state.
 */
#include "Story/GuideLayer.h"

#include <algorithm>
#include <iterator>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

const int kTouchPriority = -129;
const char* const kPortraitSheet = "duihuabiaoqing-hd.plist";
const char* const kHeroineKey = "sutovatova";
const char* const kCatKey = "tarupo";
const int kHeroineNameId = 111;
const int kFirstPartnerNameId = 106;

// Each script: its first string id and its number of lines; the cat speaks
// the odd lines, the heroine the even ones.
struct Script {
    int firstId;
    int lines;
};
// Line k of a script shows string firstId + k, so the first script covers ids 501 to 509 and the
// second 510 to 521. A changed length must keep the two ranges apart.
const Script kScripts[] = {{501, 9}, {510, 12}};

// The keys of the speakers shown in the partner portrait.
const char* const kPartnerKeys[] = {"tarupo", "jiejie", "haskovirelan", "shejishi", "shaonian"};

// Where each partner speaker's portrait stands, in doubled design units.
struct Spot {
    float x;
    float y;
};
// Matched by position with the partner names in the string table: entry i belongs to string 106 +
// i, so the last entry uses 110, just below the heroine's 111.
const Spot kPartnerSpots[] = {{380, 492}, {393, 476}, {399, 497}, {384, 489}, {392, 492}};

Dictionary* dialogueLine(const char* speaker, const char* content)
{
    Dictionary* line = Dictionary::create();
    line->setObject(String::create(speaker), "name");
    line->setObject(String::create("1"), "expression");
    line->setObject(String::create(content), "content");
    return line;
}

bool isPartnerKey(const std::string& key)
{
    return std::find(std::begin(kPartnerKeys), std::end(kPartnerKeys), key) != std::end(kPartnerKeys);
}

const char* text(int id)
{
    return StringManager::getInstance()->getString(id);
}

// Anchored top left on a design point.
template <typename T>
T* placeTopLeft(T* node, float x, float y)
{
    node->setAnchorPoint(Point(0, 1));
    node->setPosition(ScreenLayout::toScreen(x, y));
    return node;
}

}  // namespace

GuideLayer* GuideLayer::create()
{
    return createInitialized<GuideLayer>();
}

Scene* GuideLayer::scene()
{
    Scene* scene = Scene::create();
    scene->addChild(create(), 1);
    return scene;
}

GuideLayer::~GuideLayer()
{
    removeAllChildrenWithCleanup(true);
    safeRelease(script_);
}

bool GuideLayer::init()
{
    if (!Layer::init()) return false;
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    // Portraits take the smaller factor on both axes to keep their proportions, while background
    // and box stretch: with sx 1.2 and sy 1.0 the portraits use 1.0.
    portraitScale_ = std::min(sx, sy);

    ScreenLayout::addBannerBackdrop(this, 0);
    Sprite* background = placeTopLeft(Sprite::create(DicManager::shareDicManager()->CurrBgName()), 0, 0);
    background->setScaleX(sx);
    background->setScaleY(sy);
    addChild(background, 0);
    Sprite* box = Sprite::create("S_duihuakuang-hd.png");
    box->setAnchorPoint(Point(1, 1));
    box->setPosition(ScreenLayout::toScreen(630, 52));
    box->setScaleX(sx);
    box->setScaleY(sy);
    addChild(box, 0);

    // The sheet has to be in the frame cache before the two portraits below are created by frame
    // name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPortraitSheet);
    partnerPortrait_ = placeTopLeft(Sprite::createWithSpriteFrameName("tarupo1.png"), 380, 492);
    partnerPortrait_->setScale(portraitScale_);
    addChild(partnerPortrait_, 0);
    heroinePortrait_ = placeTopLeft(Sprite::createWithSpriteFrameName("sutovatova1.png"), 22, 120);
    heroinePortrait_->setScale(portraitScale_);
    addChild(heroinePortrait_, 0);
    heroineText_ = speechLabel(280, 156);
    partnerText_ = speechLabel(84, 480);

    currentLine_ = 0;
    setTouchEnabled(true);
    return true;
}

Label* GuideLayer::speechLabel(float x, float y)
{
    Size box(262 * ScreenLayout::sx(), 224 * ScreenLayout::sy());
    Label* label = Label::create("", DicManager::getFontName(), 26, box, TextHAlignment::Left);
    label->setColor(Color3B(0, 0, 0));
    addChild(placeTopLeft(label, x, y), 0);
    return label;
}

void GuideLayer::setType(GuideLayerType type)
{
    type_ = type;
    const Script& script = kScripts[type == GuideLayerTypeSecond ? 1 : 0];
    Array* lines = Array::create();
    for (int k = 0; k < script.lines; ++k) {
        const char* speaker = k % 2 == 0 ? kCatKey : kHeroineKey;
        lines->addObject(dialogueLine(speaker, text(script.firstId + k)));
    }
    // The array must outlive this call, since nextDialog reads it touch by touch. A second setType
    // replaces the earlier script, and the rewind below starts the new one at its first line.
    safeAssign(script_, lines);
    currentLine_ = 0;
}

bool GuideLayer::nextDialog()
{
    // A layer whose setType was never called has no script, so it reports the end at once and the
    // first touch pops the scene.
    if (!script_ || currentLine_ >= static_cast<int>(script_->count())) return false;
    auto* line = static_cast<Dictionary*>(script_->objectAtIndex(currentLine_));
    std::string key = line->valueForKey("name")->getString();
    std::string expression = line->valueForKey("expression")->getString();
    const std::string& content = line->valueForKey("content")->getString();
    changExpression(key, expression);
    playVoice(key, expression);
    // One side speaks at a time: the new line goes to its speaker's label and the other label is
    // emptied. A key outside kPartnerKeys still shows its text, with the partner portrait hidden.
    if (key == kHeroineKey) {
        heroineText_->setString(content);
        partnerText_->setString("");
    } else {
        partnerPortrait_->setVisible(isPartnerKey(key));
        partnerText_->setString(content);
        heroineText_->setString("");
    }
    ++currentLine_;
    return true;
}

void GuideLayer::playVoice(const std::string& key, const std::string& expression)
{
    std::string file = "voice" + key + expression + ".wav";
    // A voice is skipped when it was the last one on either side. As dialogueLine gives every line
    // expression 1, line one plays voicetarupo1.wav, line two voicesutovatova1.wav, and from line
    // three on both names are already remembered, so the rest is silent.
    if (file != lastHeroineVoice_ && file != lastPartnerVoice_) {
        DicManager::shareDicManager()->playEffect(file.c_str());
    }
    (key == kHeroineKey ? lastHeroineVoice_ : lastPartnerVoice_) = file;
}

// Speakers are matched by their display names in the string table.
void GuideLayer::changExpression(const std::string& key, const std::string& expression)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(key + expression + ".png");
    // An expression without a frame leaves the portrait as it was; nextDialog still shows the
    // text.
    if (!frame) return;
    if (key == text(kHeroineNameId)) {
        heroinePortrait_->setTexture(frame->getTexture());
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(kPartnerSpots)); ++i) {
        if (key != text(kFirstPartnerNameId + i)) continue;
        partnerPortrait_->setTexture(frame->getTexture());
        partnerPortrait_->setTextureRect(frame->getRect());
        partnerPortrait_->setDisplayFrame(frame);
        partnerPortrait_->setPosition(ScreenLayout::toScreen(kPartnerSpots[i].x / 2, kPartnerSpots[i].y / 2));
        partnerPortrait_->setScale(portraitScale_);
    }
}

void GuideLayer::awardWithRate()
{
    DicManager* manager = DicManager::shareDicManager();
    // Lives to the end of the function, so both garments are saved as one change.
    SavedChange award;
    manager->setClotheBuyed("8051");
    manager->setClotheBuyed("8058");
}

void GuideLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// After the last line the scene is popped once: further taps before the pop
// takes effect are claimed and ignored, so they cannot pop the screens below.
bool GuideLayer::ccTouchBegan(Touch*, Event*)
{
    if (leaving_ || nextDialog()) return true;
    // Nothing sets this back, so a layer that has popped its scene cannot play another script,
    // even after setType.
    leaving_ = true;
    Director::getInstance()->popScene();
    return true;
}
