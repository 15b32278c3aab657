/*
 * Judges the outfit stored for one task and leads the player through the result tap by tap. The
 * task is loaded before the scene runs; onEnter then scores it, stores the rank, opens the next
 * task unless the rank is F, and draws the doll. Taps advance tapCounter_ through comment, badge,
 * award and garment icons, and then leave. What getRank records about the old and new rank decides
 * the coins, and showAward stores everything granted before the icons are shown. Sharing runs
 * beside these steps through shared_, which uses up one tap.
 */
#include "Dressup/AppraisalLayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Common/Utils.h"
#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalScoring.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Story/GuideLayer.h"
#include "Widgets/FlashView.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/base/Create.h"

using namespace engine;

const char* const AppraisalLayer::kScreenshotFile = "screenshot.jpg";

namespace {

// Anchors.
const Point kTopLeft(0, 1);
const Point kTopRight(1, 1);

// Layout of the screen-level nodes, in the design frame.
const int kTopZ = 128;
// Seconds the title bar's flower takes for one full turn.
const float kFlowerTurn = 1.5f;

// The tap steps.
enum Step { StepComment = 1, StepBadge = 2, StepAward = 3, StepGarments = 4 };

// The badge of each rank S, A, B, F.
const char* const kBadges[] = {"P_huizhang03-hd.png", "P_huizhang01-hd.png", "P_huizhang02-hd.png",
                               "P_huizhang04-hd.png"};

// The small doll: the z of each part's first layer (further layers go to
// minus it, behind the body).
struct PartZ {
    const char* part;
    int z;
};
const PartZ kPartZ[] = {{"wazi", 1},      {"xiazhuang", 2}, {"xiezi", 3}, {"shangyin", 5},
                        {"lianyiqun", 6}, {"waitao", 7},    {"toufa", 8}, {"shipin", 9}};

// A part missing from the table gets 0, the z the body itself is added with. As minus 0 is still
// 0, further layers of such a part are not sent behind the body.
int partZ(const std::string& part)
{
    for (const PartZ& entry : kPartZ) {
        if (part == entry.part) return entry.z;
    }
    return 0;
}

// Awarded garment icons: two places a row, rows going down.
const float kIconX[] = {390, 534};
const float kIconY = 388;
const float kIconRowStep = 144;

// The double-coin button's menu, ahead of the screen's own menus.
const int kDoubleCoinPriority = -159;
const int kDoubleCoinZ = 10;

// Share: string ids.
const int kShareTip = 6;
const int kShareNotSaved = 2030;
const int kShareFailedFirst = 104;
const int kSharedFirst = 101;

// Index of the one task whose appraisal may end with the rate prompt; see popScene.
const int kTaskWithRatePrompt = 10;

// The cat's comments: rank letter to numbered texts.
const char* const kCommentsFile = "tucao.plist";

std::string text(int value)
{
    return format("%d", value);
}

Sprite* spriteAt(const char* picture, const Point& at, const Point& anchor)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

// onEnter works on task_, so the task is loaded here, before the caller can run the scene. If the
// layer cannot be created, the caller still gets a scene, but an empty one.
Scene* AppraisalLayer::sceneWithTask(NTask* task)
{
    Scene* scene = Scene::create();
    if (AppraisalLayer* layer = AppraisalLayer::create()) {
        scene->addChild(layer, 1);
        layer->loadTask(task);
    }
    return scene;
}

AppraisalLayer* AppraisalLayer::create()
{
    return engine::createInitialized<AppraisalLayer>();
}

AppraisalLayer::~AppraisalLayer()
{
    // The task and the won garments are held by reference through safeAssign and must be released
    // here; the other node members point at children, which go with this call.
    removeAllChildrenWithCleanup(true);
    safeRelease(task_);
    safeRelease(wonGarments_);
    log("deleting AppraisalLayer");
}

bool AppraisalLayer::init()
{
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    // Pictures scaled evenly use the smaller factor, so they keep their shape and fit both axes:
    // factors 1.2 and 1.0 give 1.0.
    sm_ = std::min(sx_, sy_);
    setTouchEnabled(true);

    ScreenLayout::addBannerBackdrop(this, 0);
    Sprite* background = spriteAt(DicManager::shareDicManager()->CurrBgName().c_str(), Point(0, height_), kTopLeft);
    background->setScaleX(sx_);
    background->setScaleY(sy_);
    addChild(background, 0, kBackgroundTag);

    Sprite* titleBar = Sprite::create("M_shijianlan-hd.png");
    titleBar->setPosition(ScreenLayout::toScreen(320, 30));
    titleBar->setScaleX(sx_);
    titleBar->setScaleY(sy_);
    addChild(titleBar, kTopZ, kTitleBarTag);

    Sprite* flower = Sprite::create("M_hua-hd.png");
    flower->setPosition(ScreenLayout::toScreen(30, 20));
    flower->setScale(sm_);
    addChild(flower, kTopZ);
    flower->runAction(RepeatForever::create(RotateBy::create(kFlowerTurn, 360)));

    board_ = spriteAt("P_zhezhao-hd.png", Point(0, height_), kTopLeft);
    board_->setScaleX(sx_);
    board_->setScaleY(sy_);
    // onBoard subtracts from this height, so it must be set before anything is placed on the
    // board. It is the unscaled height, because the board's children live in its own coordinates
    // and are stretched with it.
    boardHeight_ = board_->getContentSize().height;
    addChild(board_, 0);

    addToBoard("P_beijing-hd.png", 630, 52, kTopRight);
    // With this switch off there is no share menu, which is why the screenshot code tests
    // shareMenu_ before using it.
    if (AdManager::getInstance()->isWechatOn()) addShareButton();
    addToBoard("P_tpspeak-hd.png", 420, 746, kTopRight);
    cat_ = addToBoard("P_tp01-hd.png", 606, 736, kTopRight);

    // The label stays empty until the comment tap fills it; the size is the box in which the text
    // wraps.
    commentLabel_ = Label::create("", DicManager::getFontName(), 26, Size(300, 158), TextHAlignment::Left);
    commentLabel_->setColor(Color3B(0, 0, 0));
    commentLabel_->setAnchorPoint(kTopLeft);
    commentLabel_->setPosition(onBoard(68, 768));
    board_->addChild(commentLabel_);
    return true;
}

void AppraisalLayer::addShareButton()
{
    Sprite* normal = Sprite::create("P_fenxiang-hd.png");
    Sprite* selected = Sprite::create("P_fenxiang-hd.png");
    selected->setColor(Color3B(166, 166, 166));
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, this, menu_selector(AppraisalLayer::share));
    item->setAnchorPoint(kTopRight);
    item->setPosition(ScreenLayout::toScreen(608, 70));
    item->setScale(sm_);
    shareMenu_ = Menu::create(item, nullptr);
    shareMenu_->setPosition(0, 0);
    addChild(shareMenu_, 0, kShareMenuTag);
}

// Layouts give y from the board's top edge, while node coordinates grow upwards: on a board 960
// high, 768 from the top becomes 192.
Point AppraisalLayer::onBoard(float x, float yFromTop) const
{
    return Point(x, boardHeight_ - yFromTop);
}

Sprite* AppraisalLayer::addToBoard(const char* picture, float x, float yFromTop, const Point& anchor)
{
    Sprite* sprite = spriteAt(picture, onBoard(x, yFromTop), anchor);
    board_->addChild(sprite);
    return sprite;
}

// Meant to run once for a layer: a second call could add another first-share mark under the same
// tag, and the screenshot takes out only the one it finds by that tag.
void AppraisalLayer::loadTask(NTask* task)
{
    if (!task) {
        log("AppraisalLayer: no task record to appraise; an empty one is used");
        task = NTask::create();
    }
    safeAssign(task_, task);
    DicManager* manager = DicManager::shareDicManager();
    // The mark announces the bonus that shareImage later asks for with addMoneyIfFirstShare, so it
    // appears only while this task's first share is still open.
    if (AdManager::getInstance()->isWechatOn() && manager->taskFirstShare(task_)) {
        Sprite* mark = spriteAt("jia100-hd.png", ScreenLayout::toScreen(514, 188), kTopLeft);
        mark->setScale(sm_);
        addChild(mark, 0, kFirstShareMarkTag);
    }
}

void AppraisalLayer::onEnter()
{
    Layer::onEnter();
    // Everything below dereferences task_, so a layer entered without one gets the empty task
    // here.
    if (!task_) loadTask(nullptr);
    DicManager* manager = DicManager::shareDicManager();
    {
        // The verdict, a first S's free prize turn and the next task's
        // opening are saved as one change.
        SavedChange verdict;
        // Must come first: it writes task_->rank, on which the next task's opening, the cat's
        // picture and all the tap steps depend.
        getRank();
        if (task_->rank != TaskRankF) openNextTask();
    }
    showTarupoWithRank(task_->rank);
    showAD(task_->getIndexValue());
    NotificationCenter::getInstance()->postNotification("CleanClothes");
    // The doll wears the best match stored for this task, the same record the score is computed
    // from.
    addClothesByMatch(manager->getBestMatchAtIndex(task_->getIndexValue()));
    manager->showCoinsBar(this);
}

// ---------------------------------------------------------------------------
// Task store steps.

void AppraisalLayer::openNextTask()
{
    DicManager* manager = DicManager::shareDicManager();
    int index = task_->getIndexValue();
    if (index >= manager->taskCount()) return;
    Dictionary* entry = manager->getTaskDictionaryAtIndex(index + 1);
    if (!entry) return;
    NTask* next = NTask::create()->initWithDictionary(entry);
    if (next->state == TaskStateLocked) manager->setTaskState(TaskStateUnlocked, index + 1);
}

void AppraisalLayer::setTaskComplete()
{
    DicManager::shareDicManager()->setTaskState(TaskStateCompleted, task_->getIndexValue());
}

// ---------------------------------------------------------------------------
// Scoring and awards.

float AppraisalLayer::getTotalScore()
{
    DicManager* manager = DicManager::shareDicManager();
    int index = task_->getIndexValue();
    return AppraisalScoring::totalScore(manager->getBestMatchAtIndex(index), manager->getGradingAtIndex(index),
                                        DicManager::getMod());
}

int AppraisalLayer::getScoreByRankString(const std::string& letter)
{
    return AppraisalScoring::pointsForLetter(letter);
}

const char* AppraisalLayer::getRankStringByRank(int rank)
{
    return AppraisalScoring::rankLetter(rank);
}

// Scores the outfit, stores the rank in both the task record and the manager, and leaves
// shownScore_, previousRank_ and firstOrRetry_ for the later steps. onEnter calls it inside a
// SavedChange, which keeps the rank and the free turn together.
void AppraisalLayer::getRank()
{
    DicManager* manager = DicManager::shareDicManager();
    int index = task_->getIndexValue();
    float score = getTotalScore();
    shownScore_ = AppraisalScoring::shownScore(score);
    // Read before task_->rank is overwritten below; afterwards the old rank is gone, and with it
    // the test for a first S and for a retry.
    previousRank_ = task_->rank;
    firstOrRetry_ = previousRank_ == TaskRankNone || previousRank_ == TaskRankF;
    int rank = AppraisalScoring::rankForScore(score);
    if (rank == TaskRankF) manager->setFGradingConfig(text(index).c_str());
    task_->rank = rank;
    manager->setTaskRank(rank, index);
    // Granted with the rank it comes from: once the S is stored, a later
    // visit no longer sees a first S.
    if (previousRank_ != TaskRankS && rank == TaskRankS) {
        manager->freeLotteryChances += 1;
        manager->setMMSettings(manager->freeLotteryChances);
    }
}

// Draws random numbers, so two calls may give different amounts. showAward calls it once and keeps
// the result in award_ for the label, the payment and the doubling button.
int AppraisalLayer::getAward()
{
    // A failed task ignores the score and pays 0 to 50 coins.
    if (task_->rank == TaskRankF) return getRandomNumber(0, 50);
    int percent = getRandomNumber(98, 102);
    // The first ten tasks pay double when the task had no rank before or its last rank was F. This
    // uses the rank from before this visit, as task_->rank already holds the new one.
    bool doubled = task_->getIndexValue() <= 10 && firstOrRetry_;
    return AppraisalScoring::coins(task_->rank, getTotalScore(), percent, repeatsBestMatch(), doubled);
}

// Picks the garments won and takes them off the not-for-sale list, so it is no mere query: call it
// once for each award. Garments reserved for this task and rank are all won; only without any is
// one drawn from the rank's pool.
Array* AppraisalLayer::getAwardShiPins()
{
    Array* won = Array::create();
    if (repeatsBestMatch()) return won;
    DicManager* manager = DicManager::shareDicManager();
    Array* reserved = manager->getNotsalesKeyArrayByTaskIndex(task_->getIndexValue(), task_->rank);
    if (reserved->count() > 0) {
        won->addObjectsFromArray(reserved);
    } else {
        Array* pool = manager->getNotsalesKeyArrayByRequirmentRandomAndTaskRank(task_->rank);
        // The draw has 51 outcomes and wins only when it falls inside the pool: 10 garments win on
        // 0 to 9, about 10 times in 51. Entries past index 50 cannot be drawn.
        int draw = getRandomNumber(0, 50);
        if (draw < static_cast<int>(pool->count())) won->addObject(pool->objectAtIndex(draw));
    }
    if (won->count() > 0) manager->removeKeyArrayFromNotSale(won);
    return won;
}

// A task without a level value counts as not repeating. A repeat wins no garments, and getAward
// passes the result on to the coin formula.
bool AppraisalLayer::repeatsBestMatch() const
{
    return task_->level && task_->level->getValue() == 1;
}

// Both ends are included: for 98 and 102 the remainder runs from 0 to 4, giving 98 to 102. A
// reversed range returns its first number.
int AppraisalLayer::getRandomNumber(int a, int b)
{
    if (b < a) return a;
    return std::rand() % (b - a + 1) + a;
}

// Position 0 is the ten-thousands digit and 4 the units: a shown score of 12345 gives 1 at
// position 0 and 5 at position 4. Other positions give 0.
int AppraisalLayer::getNumAtNowScorePos(int position) const
{
    static const int kPlaces[] = {10000, 1000, 100, 10, 1};
    if (position < 0 || position > 4) return 0;
    return shownScore_ / kPlaces[position] % 10;
}

// Rebuilds the number from its five digits, so higher digits drop out: 123456 reads as 23456.
int AppraisalLayer::pointOfNowBoard() const
{
    int shown = 0;
    for (int position = 0; position < 5; ++position) shown = shown * 10 + getNumAtNowScorePos(position);
    return shown;
}

void AppraisalLayer::createPointBoard() {}

void AppraisalLayer::turnPoint(float) {}

void AppraisalLayer::getVideoRewards(int) {}

// ---------------------------------------------------------------------------
// The cat, its comment and the judged outfit.

void AppraisalLayer::showTarupoWithRank(int rank)
{
    bool first = getRandomNumber(1, 2) == 1;
    // A rank outside the four cases keeps this picture, the one init put up. S and F also fall
    // back to it on half of the draws.
    const char* picture = "P_tp01-hd.png";
    switch (rank) {
    case TaskRankS: picture = first ? "P_tp02-hd.png" : "P_tp01-hd.png"; break;
    case TaskRankA: picture = "P_tp03-hd.png"; break;
    case TaskRankB: picture = "P_tp05-hd.png"; break;
    case TaskRankF: picture = first ? "P_tp04-hd.png" : "P_tp01-hd.png"; break;
    default: break;
    }
    cat_->setTexture(TextureCache::getInstance()->addImage(picture));
}

// Returns an empty text when the file, the rank's letter or its comments are missing, so the label
// simply stays blank.
std::string AppraisalLayer::getTucao(int rank)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(kCommentsFile);
    Dictionary* comments = path.empty() ? nullptr : PropertyList::readDictionary(path);
    if (!comments) {
        log("ERROR,cannot find %s", kCommentsFile);
        return "";
    }
    const char* letter = getRankStringByRank(rank);
    auto* texts = letter ? dynamic_cast<Dictionary*>(comments->objectForKey(letter)) : nullptr;
    if (!texts || texts->count() == 0) return "";
    // A letter with one comment shows it; with more, the one under "0" is
    // never drawn.
    if (texts->count() == 1) return texts->valueForKey(texts->keys().front())->getString();
    // The comments are looked up by number, so their keys must run from "0" without gaps: with 4
    // comments the draw is 1 to 3.
    int count = static_cast<int>(texts->count());
    return texts->valueForKey(text(getRandomNumber(1, count - 1)))->getString();
}

void AppraisalLayer::showTucao()
{
    commentLabel_->setString(getTucao(task_->rank));
}

// Without an outfit only the bare body is shown.
void AppraisalLayer::addClothesByMatch(Dictionary* outfit)
{
    Sprite* doll = Sprite::create();
    doll->setPosition(onBoard(140, 776));
    doll->setScaleY(0.8f);
    // The board already stretches its children by sx_ and sy_. Dividing by sx_ here makes both
    // axes end at 0.8 * sy_, so the doll keeps its shape: with 1.2 and 1.0 the factor is 0.667,
    // and 0.667 * 1.2 is 0.8 again.
    doll->setScaleX(0.8f * sy_ / sx_);
    board_->addChild(doll);
    doll->addChild(spriteAt("D_tovatova-hd.png", onBoard(121, 121), kTopLeft), 0);
    if (!outfit) return;
    for (const std::string& part : outfit->keys()) {
        addGarmentPictures(doll, outfit->valueForKey(part)->getString(), partZ(part));
    }
}

// Adds the picture layers of one garment. A garment with no record, fewer than two coordinates or
// no layers is left out, and the rest of the outfit is still drawn.
void AppraisalLayer::addGarmentPictures(Node* doll, const std::string& id, int z)
{
    Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName(id.c_str());
    if (!record) return;
    std::vector<std::string> position = Utils::split(record->valueForKey("position")->getString(), ",");
    int layers = record->valueForKey("parts")->intValue();
    if (position.size() < 2 || layers <= 0) return;
    // The record holds "x,y" measured from the top, as the board's layout does; all layers share
    // this point as their top right corner.
    Point at = onBoard(std::strtof(position[0].c_str(), nullptr), std::strtof(position[1].c_str(), nullptr));
    for (int layer = 1; layer <= layers; ++layer) {
        // A single layer uses the plain id. With two layers, id 12 loads 12-1-hd.png in front at z
        // and 12-2-hd.png behind the body at minus z.
        std::string picture = layers == 1 ? id + "-hd.png" : format("%s-%d-hd.png", id.c_str(), layer);
        doll->addChild(spriteAt(picture.c_str(), at, kTopRight), layer == 1 ? z : -z);
    }
}

void AppraisalLayer::showAD(int)
{
    AdManager::getInstance()->showTaskChaping();
}

// ---------------------------------------------------------------------------
// Taps.

void AppraisalLayer::ccTouchesBegan(const TouchList&, Event*)
{
    if (shared_) {
        shared_ = false;
        return;
    }
    int step = tapCounter_++;
    switch (step) {
    case StepComment: showTucao(); break;
    case StepBadge: showBadge(); break;
    case StepAward: showAward(); break;
    case StepGarments: showAwardedGarments(); break;
    default: popScene(); break;
    }
}

void AppraisalLayer::showBadge()
{
    DicManager* manager = DicManager::shareDicManager();
    // kBadges is ordered like the ranks, starting at S, so rank minus 1 is its index; the range
    // test keeps any other rank from reading outside the table.
    if (task_->rank >= TaskRankS && task_->rank <= TaskRankF) {
        badge_ = addToBoard(kBadges[task_->rank - 1], 214, 76, kTopRight);
    }
    manager->checkAchieveMentifReachedWithLayer(this);
}

void AppraisalLayer::showAward()
{
    bool videoReady = AdManager::getInstance()->canShowsShiPing();
    Sprite* frame = addToBoard(videoReady ? "P_jianglikuang-tv-hd.png" : "P_jianglikuang-hd.png", 554, 314, kTopRight);
    if (videoReady) {
        MenuItemImage* item = MenuItemImage::create("btn_doubleCoin.png", "btn_doubleCoin.png", this,
                                                    menu_selector(AppraisalLayer::showVideoAd));
        item->setPosition(245, 75);
        Menu* menu = Menu::create(item, nullptr);
        menu->setPosition(0, 0);
        menu->setHandlerPriority(kDoubleCoinPriority);
        frame->addChild(menu, kDoubleCoinZ);
    }
    addToBoard("P_jianglicoin-hd.png", 120, 434, kTopLeft);
    // Fixed before anything is paid, so the label, the payment and the later doubling all use one
    // amount.
    award_ = getAward();
    awardLabel_ = Label::create(text(award_), "AppleGothic", 24);
    awardLabel_->setColor(Color3B(0, 0, 0));
    awardLabel_->setPosition(onBoard(174, 440));
    board_->addChild(awardLabel_);
    // The completed task, its coins and its garments are saved together: a
    // completed task is never appraised again, so nothing of it may be left
    // for later, and nothing may be paid twice.
    SavedChange payment;
    setTaskComplete();
    DicManager::shareDicManager()->addMoney(text(award_).c_str());
    // Has to stay in the scope of payment. The garments are stored now, although their icons come
    // only with the next tap, so leaving early loses none of them.
    grantAwardedGarments();
}

void AppraisalLayer::grantAwardedGarments()
{
    // Kept by reference, because showAwardedGarments reads the same list on a later tap and the
    // array must live until then.
    safeAssign(wonGarments_, getAwardShiPins());
    DicManager* manager = DicManager::shareDicManager();
    for (Ref* object : *wonGarments_) {
        if (auto* id = dynamic_cast<String*>(object)) manager->setClotheBuyed(id->getCString());
    }
}

// With nothing won this tap already leaves the screen; otherwise it shows the icons and the next
// tap leaves. Nothing is granted here, only announced and drawn.
void AppraisalLayer::showAwardedGarments()
{
    Array* won = wonGarments_;
    if (!won || won->count() == 0) {
        popScene();
        return;
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon8.plist");
    int place = 0;
    for (Ref* object : *won) {
        auto* id = dynamic_cast<String*>(object);
        if (!id) continue;
        // Observers get a dictionary whose "fileName" is an array holding this one id, so several
        // garments mean several notifications.
        Dictionary* note = Dictionary::create();
        Array* ids = Array::create();
        ids->addObject(String::create(id->getString()));
        note->setObject(ids, "fileName");
        NotificationCenter::getInstance()->postNotification("newClothes", note);
        // Entries that are not strings use up no place, but a garment whose icon is missing does,
        // and its place stays empty.
        addGarmentIcon(id->getString(), place++);
    }
}

void AppraisalLayer::addGarmentIcon(const std::string& id, int place)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    std::string name = "icon" + id + ".png";
    // The part's number picks the sheet: part 2 loads icon3.plist. A negative part has no sheet,
    // and the lookup below then decides alone.
    int part = getClothesTypeByName(id.c_str());
    if (!frames->spriteFrameByName(name) && part >= 0) {
        // Garments of other parts are in their own part's sheet.
        frames->addSpriteFramesWithFile(format("icon%d.plist", part + 1));
    }
    SpriteFrame* frame = frames->spriteFrameByName(name);
    if (!frame) {
        log("AppraisalLayer: no icon for the awarded garment %s", id.c_str());
        return;
    }
    Sprite* icon = Sprite::createWithSpriteFrame(frame);
    icon->setAnchorPoint(kTopRight);
    // Even places go left and odd ones right, and each pair moves a row down: place 3 lands at x
    // 534 and 388 + 144 = 532 from the top.
    icon->setPosition(onBoard(kIconX[place % 2], kIconY + kIconRowStep * static_cast<float>(place / 2)));
    board_->addChild(icon);
}

// ---------------------------------------------------------------------------
// Buttons.

void AppraisalLayer::showVideoAd(Ref* sender)
{
    // The button goes away before the coins are added, so it cannot pay twice.
    if (auto* item = dynamic_cast<MenuItem*>(sender)) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    AdManager::getInstance()->showSP(3);
    // showAward has paid award_ once already, so this second payment makes the total match the
    // label: 120 becomes 240.
    DicManager::shareDicManager()->addMoney(text(award_).c_str());
    if (awardLabel_) awardLabel_->setString(text(award_ * 2));
}

void AppraisalLayer::share(Ref*)
{
    DicManager* manager = DicManager::shareDicManager();
    // While shared_ is still set, another press shows only the tip and the flash; it takes no new
    // picture and asks for no second bonus.
    if (!shared_) {
        if (!screenshot()) {
            manager->showStatusTips(StringManager::getInstance()->getString(kShareNotSaved), true);
            return;
        }
        // Set only after the picture was saved, so a failed save leaves the button ready for
        // another try.
        shared_ = true;
    }
    manager->showStatusTips(StringManager::getInstance()->getString(kShareTip), false);
    flashView();
    manager->playEffect("camera_click.wav");
}

// Draws this layer into a texture and saves it, returning whether that worked. Nodes taken out for
// the picture are handed to restoreAfterScreenshot on success and failure alike, which keeps the
// retains here balanced.
bool AppraisalLayer::screenshot()
{
    RenderTexture* picture = RenderTexture::create(static_cast<int>(width_), static_cast<int>(height_));
    picture->beginWithClear(0, 0, 0, 0);
    // The buttons and marks stay out of the picture.
    if (shareMenu_) {
        // Removing a child drops its parent's reference, so without this retain the menu could be
        // deleted before it is put back. Passing false leaves its actions and callbacks in place.
        shareMenu_->retain();
        removeChild(shareMenu_, false);
    }
    Node* mark = getChildByTag(kFirstShareMarkTag);
    if (mark) {
        mark->retain();
        removeChild(mark, false);
    }
    // The picture shows the board at full height; this engine draws at end(),
    // so the banner-height scale comes back only after it.
    board_->setScaleY(ScreenLayout::plainSy());
    visit();
    picture->end();
    board_->setScaleY(sy_);
    bool saved = picture->saveToFile(kScreenshotFile, ImageFormat::JPEG);
    if (saved) {
        shareImage(FileUtils::getInstance()->getWritablePath() + kScreenshotFile);
    } else {
        log("AppraisalLayer: the screenshot was not saved; nothing is shared");
    }
    restoreAfterScreenshot(mark, saved);
    return saved;
}

void AppraisalLayer::restoreAfterScreenshot(Node* mark, bool saved)
{
    if (shareMenu_) {
        // The z and tag must match those in addShareButton, so that the menu returns to the same
        // layer and can still be found.
        addChild(shareMenu_, 0, kShareMenuTag);
        shareMenu_->release();
    }
    // A shared picture has earned the bonus the mark promised; an unsaved
    // one has not, so the mark stays for the next try.
    if (mark) {
        if (!saved) addChild(mark, 0, kFirstShareMarkTag);
        mark->release();
    }
}

// The path is not used. It shows a random tip and asks the manager for the first-share bonus, and
// it is called only once a picture has been saved.
void AppraisalLayer::shareImage(const std::string&)
{
    bool failed = task_->rank == TaskRankF;
    // A failed task picks text 104 or 105, any other rank 101, 102 or 103.
    int id = failed ? kShareFailedFirst + getRandomNumber(0, 1) : kSharedFirst + getRandomNumber(0, 2);
    DicManager* manager = DicManager::shareDicManager();
    manager->showStatusTips(StringManager::getInstance()->getString(id), true);
    manager->addMoneyIfFirstShare(task_);
}

void AppraisalLayer::flashView()
{
    FlashView::addTo(this, width_, height_);
}

// ---------------------------------------------------------------------------
// Leaving.

void AppraisalLayer::popScene()
{
    // All three conditions are needed: prompts switched on, this one not shown before, and the
    // appraised task being the one chosen for it. Showing the prompt stores its flag, so the next
    // call goes on to leave.
    bool ratePromptDue = AdManager::getInstance()->isRateOn() &&
                         !UserDefault::getInstance()->getBoolForKey("GuideLayerTypeRateShowed", false) &&
                         task_->getIndexValue() == kTaskWithRatePrompt;
    if (ratePromptDue) {
        showGuideLayerRate();
        return;
    }
    Director::getInstance()->popScene();
    // Kept alive to the end of the frame: this may run inside its own touch
    // handler.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void AppraisalLayer::showGuideLayerRate()
{
    GuideLayer* guide = GuideLayer::create();
    if (!guide) return;
    guide->setType(GuideLayerTypeRate);
    UserDefault* settings = UserDefault::getInstance();
    // Set only once a guide exists, so a failed create does not use up the single showing.
    settings->setBoolForKey("GuideLayerTypeRateShowed", true);
    settings->flush();
    removeAllChildrenWithCleanup(true);
    // These pointed at children that were just removed. Clearing them keeps later tests, such as
    // the one on awardLabel_ in showVideoAd, from seeing a deleted node.
    board_ = cat_ = badge_ = nullptr;
    commentLabel_ = awardLabel_ = nullptr;
    shareMenu_ = nullptr;
    addChild(guide);
}

// Independent of the prompt in popScene: it has its own "rated" flag and its own tasks, 8, 20 and
// 50.
bool shouldShowRateAlertWithIndex(int taskIndex)
{
    if (UserDefault::getInstance()->getBoolForKey("rated", false)) return false;
    return taskIndex == 8 || taskIndex == 20 || taskIndex == 50;
}
