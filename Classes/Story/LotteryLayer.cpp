/*
 * Builds a ring of prize cells and runs a highlight around it to a weighted random winner. init
 * picks the prizes, weights and shuffles them and lays them out in turns_, which the draws read
 * from then on. A spin starts from onTurnClicked, which pays a free chance, or from
 * getVideoRewards. drawSpin decides start and winner, grantPrize stores the garment, and runSpin
 * only plays the result until onTurnOver shows it. spinning_ spans the animation and sends video
 * rewards that arrive meanwhile to queuedSpins_. Repeating timers refresh the countdown, the
 * chance count and the video button.
 */
#include "Story/LotteryLayer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "Dressup/DescriptionLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Platform/UMengManager.h"
#include "Widgets/DialogLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// The seven prizes every board holds.
const char* const kFixedPrizes[] = {"1262", "3262", "4262", "5262", "6262", "7262", "8262"};
const int kPartCount = 8;
// Bounds the random search in fillPrizeList, which could otherwise run forever when too few
// garments qualify.
const int kFillAttempts = 1000;
// Exclusive: a weight is rand() % 50, so 0 to 49.
const int kWeightRange = 50;

// Touches: the layer behind its menu.
const int kTouchPriority = -129;
// The lower number is asked first, so the buttons get a touch before the layer swallows it.
const int kMenuPriority = -130;
const int kCardZ = 20;
const int kChanceLabelZ = 19;
const int kTitleBarZ = 128;
const int kTitleBarTag = 21;
const int kBackgroundTag = 1;

// The login this far from the service's login time is renewed on entry.
const int64_t kLoginWindow = 7200;
const char* const kNoCountdown = "--:--:--";
const char* const kButtonSound = "anjianyin.wav";

// The daily spin counter in the stored settings.
const char* const kSpinTimesKey = "Lottery_Times";
const char* const kSpinDateKey = "Last_Lottery_Date";

DicManager* dic() { return DicManager::shareDicManager(); }

void seedWithTime() { std::srand(static_cast<unsigned>(Clock::nowSeconds())); }

// A picture placed by its top-left corner at the window's top left.
Sprite* topLeftPicture(const std::string& file, float sx, float sy, float height)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Point(0, 1));
    sprite->setPosition(0, height);
    sprite->setScaleX(sx);
    sprite->setScaleY(sy);
    return sprite;
}

// Where a text stands in an array of texts; -1 when it is not there.
int indexOfText(Array* texts, const std::string& text)
{
    for (unsigned i = 0; texts && i < texts->count(); ++i) {
        auto* entry = dynamic_cast<String*>(texts->objectAtIndex(i));
        if (entry && entry->getString() == text) return static_cast<int>(i);
    }
    return -1;
}

// The step of the ring from cell i - 1 to cell i, in cell sizes.
Point ringStep(int i, float w, float h)
{
    // Cells 1 to 3 step right, 4 to 6 down, 7 to 9 left and later ones up. With cell 0 at (0, 0),
    // cell 3 is at (3.3w, 0), cell 6 at (3.3w, -3.3h), cell 9 at (0, -3.3h) and cell 11 at (0,
    // -1.1h), one step below the start, so twelve cells close the ring.
    if (i <= 3) return Point(1.1f * w, 0);
    if (i <= 6) return Point(0, -1.1f * h);
    if (i <= 9) return Point(-1.1f * w, 0);
    return Point(0, 1.1f * h);
}

}  // namespace

Scene* LotteryLayer::scene()
{
    Scene* scene = Scene::create();
    if (LotteryLayer* layer = LotteryLayer::create()) scene->addChild(layer, 1);
    return scene;
}

LotteryLayer* LotteryLayer::create() { return createInitialized<LotteryLayer>(); }

LotteryLayer::~LotteryLayer()
{
    // A board destroyed without its back button must not stay the video's
    // receiver.
    if (DicManager* manager = dic(); manager->videoLotteryLayer == this) manager->videoLotteryLayer = nullptr;
    removeAllChildrenWithCleanup(true);
}

bool LotteryLayer::init()
{
    if (!GestureLayer::init()) return false;
    seedWithTime();
    setTag(kLayerTag);
    height_ = Director::getInstance()->getWinSize().height;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();

    addBackdrops();
    // Makes this board the video's receiver; onBackClicked and the destructor take it out again.
    dic()->videoLotteryLayer = this;
    // The order of these calls matters: weights are given per prize in the list, the shuffle then
    // moves only prizes_, and addCells reads both to fill turns_. Further down, addButtons must
    // precede addClock, which places its label by the video button's height.
    fillPrizeList();
    assignWeights();
    shufflePrizes();
    addCells();
    addButtons();
    highlight_ = Sprite::create("prop_frame.png");
    highlight_->setPosition(turns_[0].centre);
    baseMap_->addChild(highlight_);
    addClock();
    log("lottery sum odds = %d", totalWeight_);

    schedule(schedule_selector(LotteryLayer::updateLotteryResetTime), 1.0f);
    addChanceLabel();
    schedule(schedule_selector(LotteryLayer::update), 1.0f / 60);
    schedule(schedule_selector(LotteryLayer::flashFunc), 0.4f);
    return true;
}

void LotteryLayer::addBackdrops()
{
    ScreenLayout::addBannerBackdrop(this, 0);
    addChild(topLeftPicture(dic()->CurrBgName(), sx_, sy_, height_), 0, kBackgroundTag);
    Sprite* titleBar = Sprite::create("M_shijianlan-hd.png");
    titleBar->setPosition(ScreenLayout::toScreen(320, 30));
    titleBar->setScaleX(sx_);
    titleBar->setScaleY(sy_);
    addChild(titleBar, kTitleBarZ, kTitleBarTag);
    addChild(topLeftPicture("R_zhezhao-hd.png", sx_, sy_, height_), 0);

    baseMap_ = Sprite::create("base_map.png");
    Size map = baseMap_->getContentSize();
    // With a bar 80 high and a map 800 high the centre lies 440 below the window top, so the map's
    // upper edge is at 40, half a bar height down, before the scaling by sy_.
    float centreFromTop = (titleBar->getContentSize().height + map.height) / 2;
    baseMap_->setScaleX(sx_);
    baseMap_->setScaleY(sy_);
    baseMap_->setPosition(map.width * sx_ / 2, height_ - centreFromTop * sy_);
    addChild(baseMap_, 0, kBaseMapTag);
}

void LotteryLayer::fillPrizeList()
{
    prizes_.assign(std::begin(kFixedPrizes), std::end(kFixedPrizes));
    for (int part = 1; part <= kPartCount; ++part) {
        // The sheets are numbered from 1, while the price lists below are indexed from 0. They are
        // loaded here so that addCells finds the icons by frame name.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(format("icon%d.plist", part));
    }
    Array* notSale = dic()->notSaleClothes;
    log("not for sale count = %d", notSale ? static_cast<int>(notSale->count()) : 0);
    // Every pass uses up an attempt, also one that hits an empty list, a duplicate or a garment
    // not for sale. The fixed prizes do not go through the not-for-sale test.
    for (int attempt = 0; attempt < kFillAttempts && prizes_.size() < kCellCount; ++attempt) {
        Array* ids = dic()->getFileNamesWithPriceAescAtKeyArrayIndex(std::rand() % kPartCount);
        if (!ids || ids->count() == 0) continue;
        auto* candidate = dynamic_cast<String*>(ids->objectAtIndex(std::rand() % ids->count()));
        if (!candidate || candidate->getString().empty()) continue;
        const std::string& id = candidate->getString();
        if (std::find(prizes_.begin(), prizes_.end(), id) != prizes_.end()) continue;
        int position = indexOfText(notSale, id);
        if (position >= 0) {
            log("not for sale key = %s, index = %d", id.c_str(), position);
            continue;
        }
        prizes_.push_back(id);
    }
    log("turn list %d 123123", static_cast<int>(prizes_.size()));
    if (prizes_.size() < kCellCount) {
        log("LotteryLayer: only %d prizes found; the other cells stay empty", static_cast<int>(prizes_.size()));
    }
}

// Keeps each weight with its garment number rather than its place in prizes_, so that weightOf
// still finds it after the shuffle.
void LotteryLayer::assignWeights()
{
    totalWeight_ = 0;
    weights_.clear();
    for (const std::string& id : prizes_) {
        float weight = static_cast<float>(std::rand() % kWeightRange);
        totalWeight_ = static_cast<int>(totalWeight_ + weight);
        weights_.emplace_back(weight, std::atoi(id.c_str()));
    }
}

// Swaps up to kCellCount random pairs, in prizes_ only; weights_ keeps the order of filling, and
// so does the log below.
void LotteryLayer::shufflePrizes()
{
    // Positions outside a short list stay as they are.
    int count = static_cast<int>(prizes_.size());
    for (int i = 0; i < kCellCount; ++i) {
        int a = std::rand() % kCellCount;
        int b = std::rand() % kCellCount;
        if (a < count && b < count) std::swap(prizes_[a], prizes_[b]);
    }
    for (size_t i = 0; i < weights_.size(); ++i) {
        log("turn list %d odds = %f, gift = %d", static_cast<int>(i), weights_[i].first, weights_[i].second);
    }
}

float LotteryLayer::weightOf(int garmentId) const
{
    for (const auto& pair : weights_) {
        if (pair.second == garmentId) return pair.first;
    }
    return 0;
}

void LotteryLayer::addCells()
{
    turns_.assign(kCellCount, TurnEntry());
    float mapHeight = baseMap_->getContentSize().height;
    Point centre;
    for (int i = 0; i < kCellCount; ++i) {
        Sprite* cell = Sprite::create("base_prop.png");
        Size size = cell->getContentSize();
        // Each centre builds on the one before. A cell of 100 by 100 on a map 800 high puts cell 0
        // at (100, 0.7 * 800 + 50) = (100, 610) and cell 1 at (210, 610).
        centre = i == 0 ? Point(size.width, 0.7f * mapHeight + 0.5f * size.height)
                        : centre + ringStep(i, size.width, size.height);
        cell->setPosition(centre);
        baseMap_->addChild(cell);
        TurnEntry& entry = turns_[i];
        entry.centre = centre;
        entry.index = i;
        // With a short prize list the remaining cells keep their place in the ring but get no icon
        // and no garment.
        if (i >= static_cast<int>(prizes_.size())) continue;
        const std::string& id = prizes_[i];
        std::string iconName = "icon" + id + ".png";
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(iconName);
        Sprite* icon = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create(iconName);
        icon->setPosition(size.width / 2, size.height / 2);
        cell->addChild(icon);
        entry.garmentId = std::atoi(id.c_str());
        entry.weight = weightOf(entry.garmentId);
    }
}

MenuItemImage* LotteryLayer::mapButton(const char* normal, const char* selected, SEL_MenuHandler handler)
{
    return MenuItemImage::create(normal, selected, this, handler);
}

void LotteryLayer::addButtons()
{
    Size map = baseMap_->getContentSize();
    backButton_ = mapButton("return_up.png", "return_down.png", menu_selector(LotteryLayer::onBackClicked));
    Size back = backButton_->getContentSize();
    backButton_->setPosition(0.75f * back.width, back.height);
    startButton_ = mapButton("start_up.png", "start_down.png", menu_selector(LotteryLayer::onTurnClicked));
    Size start = startButton_->getContentSize();
    startButton_->setPosition(map.width / 2 - 1.1f * start.width, 1.75f * start.height);
    videoButton_ = mapButton("vide_up.png", "vide_down.png", menu_selector(LotteryLayer::showVideo));
    videoButton_->setPosition(map.width / 2, 1.75f * videoButton_->getContentSize().height);
    // Hidden but still enabled: showSPBoard reveals it, while the countdown and the spins switch
    // its enabled state separately.
    videoButton_->setVisible(false);
    Menu* menu = Menu::create(backButton_, startButton_, videoButton_, nullptr);
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kMenuPriority);
    baseMap_->addChild(menu);
}

void LotteryLayer::addClock()
{
    Size map = baseMap_->getContentSize();
    Sprite* clock = Sprite::create("lottery_time.png");
    clock->setScale(1.35f);
    clock->setPosition(0.09f * map.width, map.height - 1.3f * clock->getContentSize().height);
    baseMap_->addChild(clock);

    countdownLabel_ = Label::create(kNoCountdown, "Artial", 30);
    countdownLabel_->setColor(Color3B(0, 0, 0));
    countdownLabel_->setPosition(map.width / 2, videoButton_->getContentSize().height);
    int64_t left = dic()->getLotteryResetTime();
    if (left < 1) {
        countdownLabel_->setVisible(false);
    } else {
        countdownLabel_->setString(DicManager::getResetString(left));
    }
    baseMap_->addChild(countdownLabel_);
}

void LotteryLayer::addChanceLabel()
{
    chanceLabel_ = Label::create("", "AppleGothic", 30);
    chanceLabel_->setColor(Color3B(0, 0, 0));
    chanceLabel_->setPosition(ScreenLayout::toScreen(55, 140));
    addChild(chanceLabel_, kChanceLabelZ);
    setFreeChanceLabel();
}

// ---------------------------------------------------------------- entering

void LotteryLayer::onEnter()
{
    GestureLayer::onEnter();
    setTouchEnabled(true);
    TextureCache::getInstance()->dumpCachedTextureInfo();
    dic()->showCoinsBar(this);
    time_t now = Clock::nowSeconds();
    std::tm local = Clock::localCalendar();
    int64_t localNow = static_cast<int64_t>(std::mktime(&local));
    if (localNow == -1) localNow = static_cast<int64_t>(now);
    int64_t sinceLogin = localNow - dic()->loginLocalTime;
    // Tested both ways, so a device clock set back far enough also renews the login. A gap of
    // exactly 7200 seconds does not renew it; 7201 does.
    if (sinceLogin < -kLoginWindow || sinceLogin > kLoginWindow) dic()->OrvexLogin();
}

void LotteryLayer::onEnterTransitionDidFinish()
{
    GestureLayer::onEnterTransitionDidFinish();
    if (AdManager::getInstance()->isOpenSp()) {
        log("ad manager open video true");
        scheduleOnce(schedule_selector(LotteryLayer::showSPBoard), 0.2f);
    } else {
        log("ad manager open video false");
    }
}

void LotteryLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool LotteryLayer::ccTouchBegan(Touch* touch, Event* event)
{
    // The base result is dropped: claiming each touch keeps it from whatever lies under the board.
    GestureLayer::ccTouchBegan(touch, event);
    return true;
}

// The board pages nothing: a finished touch means nothing to it.
void LotteryLayer::ccTouchEnded(Touch*, Event*) {}

// ---------------------------------------------------------------- spinning

void LotteryLayer::onTurnClicked(Ref*)
{
    // busy_ covers the moment from the press until runSpin sets spinning_, which then guards the
    // whole animation.
    if (busy_ || spinning_) return;
    busy_ = true;
    if (dic()->freeLotteryChances < 1) {
        busy_ = false;
        return;
    }
    UMengManager::getInstance()->onEvent("Click_Lottery");
    // Only a spin from the start button costs a free chance: a watched
    // video pays for its own. The chance used and the prize the spin wins
    // are saved as one change; the prize is shown when the highlight stops.
    SavedChange spin;
    --dic()->freeLotteryChances;
    dic()->setMMSettings(dic()->freeLotteryChances);
    onTurn();
}

// A video that ends while the ring runs is drawn and paid at once, so an
// ended game cannot lose it, and spun after the running spin, so the ring
// never runs twice at once.
void LotteryLayer::getVideoRewards(int)
{
    if (spinning_) {
        Spin spin = drawSpin();
        grantPrize(spin.winner % kCellCount);
        queuedSpins_.push_back(spin);
        log("LotteryLayer: a video spin waits for the running spin (%zu waiting)", queuedSpins_.size());
        return;
    }
    onTurn();
}

void LotteryLayer::setButtonsEnabled(bool enabled)
{
    startButton_->setEnabled(enabled);
    backButton_->setEnabled(enabled);
}

// Returns the first cell whose running sum reaches r. With weights 10, 0, 5 the sums are 10, 10,
// 15: r = 10 gives cell 0, r = 11 gives cell 2, and cell 1 cannot win because its sum never passes
// that of cell 0. When r exceeds the whole sum the result is weights.size(), one past the last
// cell.
int LotteryLayer::pickWinner(const std::vector<float>& weights, int r)
{
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum = static_cast<int>(sum + weights[i]);
        if (sum >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size());
}

// Seconds for one fade at step k, 0.8 / (39 + k): 0.02 at step 1 and 0.01 at step 41.
float LotteryLayer::fadeTime(int k) { return (8.0f / static_cast<float>(39 + k)) * 10 * 0.01f; }

// The pause grows toward the end of the walk: for n = 30 it is 2 / 31, about 0.06 seconds, at step
// 1, 2 / 3 at step 29 and a full second at step 30.
float LotteryLayer::waitTime(int k, int n) { return 2.0f / static_cast<float>(n + 2 - k); }

void LotteryLayer::onTurn()
{
    Spin spin = drawSpin();
    // Granted before the animation, so the prize does not depend on the highlight reaching its
    // cell. The modulo turns pickWinner's nobody-won result into cell 0.
    grantPrize(spin.winner % kCellCount);
    runSpin(spin);
}

LotteryLayer::Spin LotteryLayer::drawSpin() const
{
    seedWithTime();
    Spin spin;
    spin.start = std::rand() % kCellCount;
    // A modulo by 0 is undefined, so a total of 0 draws from the full range instead. With all
    // cells at weight 0, any r above 0 then passes every cell and ends on cell 0 through the
    // callers' modulo.
    int r = totalWeight_ > 0 ? std::rand() % totalWeight_ : std::rand();
    std::vector<float> weights;
    for (const TurnEntry& entry : turns_) weights.push_back(entry.weight);
    spin.winner = pickWinner(weights, r);
    // The running sum where the pick stopped: at the winner, or the whole
    // sum when nobody won.
    int lastSum = 0;
    for (int i = 0; i < static_cast<int>(weights.size()) && i <= spin.winner; ++i) {
        lastSum = static_cast<int>(lastSum + weights[i]);
    }
    log("sum odds = %d, rand odds = %d", lastSum, r);
    return spin;
}

// A cell without a garment or a garment already owned changes nothing here; onTurnOver still shows
// the card of an owned one.
void LotteryLayer::grantPrize(int cell)
{
    std::string id = format("%d", turns_[cell].garmentId);
    if (turns_[cell].garmentId > 0 && !dic()->hasClotheBuyed(id.c_str())) dic()->setClotheBuyed(id.c_str());
}

void LotteryLayer::runSpin(const Spin& spin)
{
    currentIndex_ = spin.start;
    // Disabled even while still hidden: the video offer may show the button
    // during the spin.
    spinning_ = true;
    videoButton_->setEnabled(false);
    busy_ = false;
    setButtonsEnabled(false);
    int n = stepCount(spin.start, spin.winner);
    log("end gift aura index = %d, n = %d", spin.start, n);
    highlight_->runAction(highlightRun(n));
}

std::vector<int> LotteryLayer::getQueuedPrizes() const
{
    std::vector<int> prizes;
    for (const Spin& spin : queuedSpins_) prizes.push_back(turns_[spin.winner % kCellCount].garmentId);
    return prizes;
}

// The highlight's walk of n cells from the current index, slowing down, then
// its blinks and the end of the spin; the current index ends on the winner.
FiniteTimeAction* LotteryLayer::highlightRun(int n)
{
    std::vector<FiniteTimeAction*> steps;
    for (int k = 1; k <= n; ++k) {
        // Advanced while the actions are being built, not while they play: currentIndex_ holds the
        // final cell before the highlight first moves, and onTurnOver relies on that. The modulo
        // wraps the walk from the last cell to cell 0.
        currentIndex_ = (currentIndex_ + 1) % kCellCount;
        float fade = fadeTime(k);
        steps.push_back(FadeOut::create(fade));
        // A move of zero length between the two fades makes the jump while the highlight is
        // invisible, so it is not seen sliding.
        steps.push_back(MoveTo::create(0, turns_[currentIndex_].centre));
        steps.push_back(FadeIn::create(fade));
        steps.push_back(DelayTime::create(waitTime(k, n)));
    }
    steps.push_back(FadeOut::create(0.1f));
    steps.push_back(FadeIn::create(0.2f));
    steps.push_back(FadeOut::create(0.3f));
    steps.push_back(FadeIn::create(0.4f));
    steps.push_back(CallFunc::create(this, callfunc_selector(LotteryLayer::onTurnOver)));
    log("end gift ssssss index = %d, n = %d", currentIndex_, n);
    return Sequence::create(steps);
}

void LotteryLayer::onTurnOver()
{
    if (currentIndex_ > kCellCount - 1) return;
    const TurnEntry& entry = turns_[currentIndex_];
    log("sss gift = %d", currentIndex_);
    log("sss gift = %d", entry.garmentId);
    if (entry.garmentId > 0) {
        std::string id = format("%d", entry.garmentId);
        Array* ids = Array::create();
        ids->addObject(String::create(id));
        Dictionary* object = Dictionary::create();
        object->setObject(ids, "fileName");
        NotificationCenter::getInstance()->postNotification("newClothes", object);
        DescriptionLayer* card = DescriptionLayer::create();
        card->displayFileName(String::create(id));
        addChild(card, kCardZ);
    } else {
        log("LotteryLayer: cell %d holds no prize", currentIndex_);
    }
    setFreeChanceLabel();
    UMengManager::getInstance()->onEvent("Click_Lottery_Success");
    spinning_ = false;
    if (!queuedSpins_.empty()) {
        // Copied out first, since pop_front destroys the element. Its prize was granted when it
        // was queued, so only the animation is run, and the start and back buttons stay disabled
        // until the queue is empty.
        Spin next = queuedSpins_.front();
        queuedSpins_.pop_front();
        runSpin(next);
        return;
    }
    setButtonsEnabled(true);
    // The video is on offer again once its countdown is over.
    if (dic()->getLotteryResetTime() <= 0) videoButton_->setEnabled(true);
}

bool LotteryLayer::initTurnList()
{
    AdManager* policy = AdManager::getInstance();
    int sum = policy->getLotterySumOdds();
    // A sum of 0 or less counts as no remote odds and leaves turns_ and totalWeight_ untouched.
    if (sum <= 0) {
        log("LotteryLayer: no remote odds; the ring keeps its own weights");
        return false;
    }
    for (int i = 0; i < kCellCount && i < static_cast<int>(turns_.size()); ++i) {
        turns_[i].weight = static_cast<float>(policy->getLotteryOdds(i));
        turns_[i].index = i;
        log("turn list %d odds = %f, gift = %d", i, turns_[i].weight, turns_[i].garmentId);
    }
    // Taken from the policy rather than added up from the cells. If it is the larger of the two, a
    // high r passes every cell and the spin ends on cell 0.
    totalWeight_ = sum;
    return true;
}

void LotteryLayer::resetTurn()
{
    currentIndex_ = 0;
    highlight_->stopAllActions();
    // A stopped run can leave the highlight partly faded.
    highlight_->setOpacity(255);
    highlight_->setPosition(turns_[0].centre);
}

int LotteryLayer::getOverTimes()
{
    UserDefault* settings = UserDefault::getInstance();
    // A count stored under another date reads as 0, so the counter starts over with a new server
    // date without being cleared.
    if (settings->getStringForKey(kSpinDateKey, "") != dic()->getServerDate()) return 0;
    return settings->getIntegerForKey(kSpinTimesKey, 0);
}

void LotteryLayer::calcOverTimes()
{
    UserDefault* settings = UserDefault::getInstance();
    // Read before the date is overwritten: with 5 stored yesterday this gives 0 + 1 = 1, whereas
    // writing today's date first would carry on to 6.
    int times = getOverTimes() + 1;
    settings->setStringForKey(kSpinDateKey, dic()->getServerDate());
    settings->setIntegerForKey(kSpinTimesKey, times);
    settings->flush();
}

void LotteryLayer::onBackClicked(Ref*)
{
    dic()->videoLotteryLayer = nullptr;
    dic()->playEffect(kButtonSound);
    Director::getInstance()->popScene();
}

// ---------------------------------------------------------------- labels and the video

void LotteryLayer::setFreeChanceLabel()
{
    // The text shrinks as it gets wider: 9 is drawn at sx_, 42 at 0.8 of it, and 100 becomes 99+
    // at 0.6.
    int chances = dic()->freeLotteryChances;
    if (chances <= 9) {
        chanceLabel_->setString(format("%d", chances));
        chanceLabel_->setScale(sx_);
    } else if (chances <= 99) {
        chanceLabel_->setString(format("%d", chances));
        chanceLabel_->setScale(0.8f * sx_);
    } else {
        chanceLabel_->setString("99+");
        chanceLabel_->setScale(0.6f * sx_);
    }
}

// Polls 60 times a second, so a chance count changed elsewhere shows up without a call. It can
// only hide the video button; revealing it is left to showSPBoard, which is scheduled on entering.
void LotteryLayer::update(float)
{
    if (AdManager::getInstance()->isPs() ||
        (videoButton_->isVisible() && DicManager::isAtFreeChanceTime() != 1)) {
        videoButton_->setVisible(false);
    }
    setFreeChanceLabel();
}

void LotteryLayer::updateLotteryResetTime(float)
{
    int64_t left = dic()->getLotteryResetTime();
    if (left > 0) {
        countdownLabel_->setVisible(true);
        countdownLabel_->setString(DicManager::getResetString(left));
        if (videoButton_->isEnabled()) videoButton_->setEnabled(false);
    } else if (countdownLabel_->isVisible()) {
        // The label's visibility marks a countdown still to be closed, so this branch runs once
        // when the time is up and not on every tick.
        countdownLabel_->setString(kNoCountdown);
        countdownLabel_->setVisible(false);
        // A spin that is still running enables it when it ends.
        if (!spinning_) videoButton_->setEnabled(true);
    }
}

void LotteryLayer::flashFunc(float)
{
    // A disabled button keeps the picture it last had; an enabled one alternates between the two
    // every 0.4 seconds.
    if (!videoButton_->isEnabled()) return;
    videoButton_->setNormalImage(Sprite::create(flashToggle_ ? "vide_down.png" : "vide_up.png"));
    flashToggle_ = !flashToggle_;
}

void LotteryLayer::showSPBoard(float)
{
    if (AdManager::getInstance()->isPs()) {
        log("ad manager ps = true");
        return;
    }
    if (DicManager::isAtFreeChanceTime() != 1) return;
    videoButton_->setVisible(true);
    // The button is revealed even while the countdown runs, but the dialog needs both an unset
    // flag and a finished countdown.
    if (!dic()->freeLotteryFlag && dic()->getLotteryResetTime() <= 0) DialogLayer::show();
}

void LotteryLayer::showVideo(Ref*)
{
    // Set before the request, so the flag is in place even if the video answers during the call.
    dic()->lotteryVideoPending = true;
    AdManager::getInstance()->showSP(-1);
}
