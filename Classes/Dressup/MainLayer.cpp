/*
 * Runs the hub screen: the dressed doll, the main menu, the settings, the reward flows and the
 * dressing mode with its two sliding panels. init builds the nodes once, while onEnter refreshes
 * whatever other screens may have changed and then checks the login-day reward. Menu taps go
 * through a busy status in DicManager that blocks a second push until the hub is entered again.
 * Rewards are stored first and shown later by one-shot timers that open a garment card, whose
 * closing comes back through descriptionBack. The outfit dictionary and the doll's visible layers
 * together say what is worn, and getMatchDic brings the two into line.
 */
#include "Dressup/MainLayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/NTask.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Dressup/ChangeClothesLayerDown.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/ClothesCell.h"
#include "Dressup/ClothespressMenuLayer.h"
#include "Dressup/Doll.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Story/DiaryLayer.h"
#include "Story/LotteryLayer.h"
#include "Story/SignRewardLayer.h"
#include "Story/StatementLayer.h"
#include "Story/TaskLayer1.h"
#include "Widgets/FlashView.h"
#include "Widgets/HelperLayer.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

// Sounds.
const char* const kButtonSound = "anjianyin.wav";
const char* const kSlideSound = "huadongyin.wav";
const char* const kMusic = "tovatova.mp3";
const char* const kCameraSound = "camera_click.wav";

// The camera's picture, in the writable directory.
const char* const kScreenshotFile = "screenshot.jpg";
// How many cards the big reveal opens.
const int kBigLotteryCards = 30;

// Stored settings.
const char* const kCloseAudioKey = "closeaudio";
const char* const kNewBadgeKey = "gantanhao";
const char* const kHelpShownKey = "isMainLayerLoaded";

// Scene changes fade over this long.
const float kPushFade = 0.3f;
// Dressing mode: how far the panels sit off to the right, how far the doll
// moves left, and how long the slides take.
const float kPanelOffstage = 246;
// Panel and doll distances are design units and get multiplied by sx_ where they are used; the
// negative sign moves the doll to the left.
const float kDollShift = -64;
const float kSlideTime = 0.5f;
const float kEaseRate = 2;
// Over the hub's own elements: help, statement.
const int kOverlayZ = 255;
// Garment cards lie above the hub's z 0 content but below the sign board, the top bar and the help
// overlay.
const int kCardZ = 20;
const int kTopZ = 128;
// The hair every outfit starts with.
const char* const kStartHair = "1055";

// Login-day rewards: the stored keys, and the reward of each reward day by
// the count of rewards taken: a coin amount, or minus a garment id.
const char* const kLoginTimesKey = "Login_Times_qpw";
const char* const kLastLoginDateKey = "Last_Login_Date_qpw";
const char* const kFirstBackgroundKey = "BGFristGeted";
// The index is the number of rewards already taken. Index 0 holds no coins because
// payFirstDayCoins pays the first day separately; index 1 holds -2116, which gives garment "2116".
// The array's length also sets how many reward days there are.
const int kLoginRewards[] = {0, -2116, -1113, -3114, -6107, -8122, -7108};
const int kLoginRewardDays = static_cast<int>(sizeof(kLoginRewards) / sizeof(kLoginRewards[0]));
const char* const kFirstDayCoins = "500";
// Set once the first reward day's coins were paid, whether or not the board's
// reward was taken.
const char* const kFirstDayCoinsPaidKey = "First_Day_Coins_Paid_qpw";
const int kSignBoardZ = 100;

UserDefault* settings() { return UserDefault::getInstance(); }
DicManager* dic() { return DicManager::shareDicManager(); }

// Switches visibility and tappability together, so that a hidden item does not stay enabled.
void setItemActive(MenuItem* item, bool active)
{
    item->setVisible(active);
    item->setEnabled(active);
}

// The part's name for a garment notice: strings 201..208 by the id's first
// digit, 209 for anything else.
const char* partText(const std::string& garmentId)
{
    // Only the first character counts: "2116" gives string 202, while an empty id or one starting
    // with 9 gives 209.
    char digit = garmentId.empty() ? '\0' : garmentId[0];
    int id = (digit >= '1' && digit <= '8') ? 200 + (digit - '0') : 209;
    return StringManager::getInstance()->getString(id);
}

// Fills the first "%d" and the first "%s" of a table text; the text is
// never used as a format itself, so a translation cannot misuse arguments.
std::string fillLoginNotice(std::string text, int days, const char* part)
{
    // A placeholder that a translation leaves out is skipped without error. "Day %d: %s" with 3
    // and "socks" becomes "Day 3: socks", and an empty part text just removes the "%s".
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(days));
    at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, part);
    return text;
}

// Tells the game that one garment was given.
void postNewClothes(const std::string& garmentId)
{
    // The id travels inside an array under "fileName", so observers must unpack a list even for a
    // single garment. The hub's own observer, newClothes, ignores the object and only raises the
    // badge.
    Array* ids = Array::create();
    ids->addObject(String::create(garmentId));
    Dictionary* object = Dictionary::create();
    object->setObject(ids, "fileName");
    NotificationCenter::getInstance()->postNotification("newClothes", object);
}

}  // namespace

Scene* MainLayer::scene()
{
    Scene* scene = Scene::create();
    if (MainLayer* layer = MainLayer::create()) scene->addChild(layer, 1);
    return scene;
}

MainLayer* MainLayer::create()
{
    return engine::createInitialized<MainLayer>();
}

MainLayer::~MainLayer()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    // The manager keeps a plain pointer to the hub. It is cleared only if it still points here, so
    // a newer hub that has registered itself is not disconnected.
    if (DicManager* manager = dic(); manager->videoMainLayer == this) manager->videoMainLayer = nullptr;
    // Balances the retain made in changeClothes when the outfit was first created.
    safeRelease(outfit_);
}

bool MainLayer::init()
{
    AdManager::getInstance()->showAnnounceView();
    if (!initWithColor(Color4B(255, 255, 255, 255))) return false;
    dic()->sendAllDiary();
    dic()->taskJustAccepted = false;
    dressingMode_ = false;

    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    // The smaller scale is used where a picture must keep its proportions, such as the doll and
    // the round flower; other pictures are stretched by sx_ and sy_ separately.
    m_ = std::min(sx_, sy_);
    // On a window that is tall for its width the doll is lowered by this amount. With sx_ = 1 and
    // sy_ = 1.2 it is 0.2 * 320 = 64 points; where sx_ is not smaller than sy_ it is 0.
    dollOffset_ = sx_ < sy_ ? (sy_ - sx_) * 320 : 0;
    for (int sheet = 1; sheet <= 9; ++sheet)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(format("icon%d-hd.plist", sheet));

    addBackdrops();
    doll_ = Doll::create(m_, height_);
    doll_->setPosition(1, 1 - dollOffset_);
    addChild(doll_, 0);
    addMenuLayer();
    addBadges();
    schedule(schedule_selector(MainLayer::updateVedioResetTime), 1.0f);
    addDressingPanels();
    addObservers();
    schedule(schedule_selector(MainLayer::blinkEye), 10.0f);

    safeRelease(outfit_);
    dic()->videoMainLayer = this;
    // Seeds the generator behind both the random garments and the choice of the wardrobe sound.
    std::srand(static_cast<unsigned>(Clock::nowSeconds()));
    cardToggle_ = false;
    videoWording_ = false;
    return true;
}

// ---------------------------------------------------------------- building

Point MainLayer::toScreen(float x, float y) const { return Point(x * sx_, height_ - y * sy_); }

// The panels' hidden position, relative to their shown position at (0, 0).
Point MainLayer::panelOffstage() const { return Point(kPanelOffstage * sx_, 0); }

// Pins the picture by its top-left corner, so callers can pass design coordinates as they stand. A
// caller that needs another anchor changes it on the returned sprite, as taskMark_ does.
Sprite* MainLayer::picture(const char* file, float x, float y, Node* parent, int z)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Point(0, 1));
    sprite->setPosition(toScreen(x, y));
    sprite->setScaleX(sx_);
    sprite->setScaleY(sy_);
    parent->addChild(sprite, z);
    return sprite;
}

// Without a handler the item gets no target either. The tag matters only for handlers that tell
// their buttons apart by it, as buttonClicked does.
MenuItem* MainLayer::button(const char* normal, const char* selected, SEL_MenuHandler handler, float x, float y,
                            int tag)
{
    MenuItemImage* item = MenuItemImage::create(normal, selected, handler ? this : nullptr, handler);
    item->setAnchorPoint(Point(0, 1));
    item->setPosition(toScreen(x, y));
    item->setScaleX(sx_);
    item->setScaleY(sy_);
    item->setTag(tag);
    return item;
}

void MainLayer::addBackdrops()
{
    ScreenLayout::addBannerBackdrop(this, 0);
    background_ = Sprite::create(dic()->CurrBgName());
    background_->setAnchorPoint(Point(0.5f, 0));
    background_->setPosition(toScreen(320, 960));
    background_->setScaleX(sx_);
    background_->setScaleY(sy_);
    addChild(background_, 0, kBackgroundTag);
    // Loads the stored background into the sprite through the same path as a later change, so
    // texture and texture rectangle are set together. It needs background_ to exist already.
    setBG(dic()->backgroundIndex);

    Sprite* timeBar = Sprite::create("M_shijianlan-hd.png");
    timeBar->setPosition(toScreen(320, 30));
    timeBar->setScaleX(sx_);
    timeBar->setScaleY(sy_);
    addChild(timeBar, kTopZ, kTimeBarTag);

    Sprite* flower = Sprite::create("M_hua-hd.png");
    // Uses m_ on both axes so that the turning flower stays round and keeps equal proportions to
    // its corner.
    flower->setPosition(30 * m_, height_ - 20 * m_);
    flower->setScale(m_);
    flower->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
    addChild(flower, kTopZ);

    taskMark_ = picture("M_renwuing-hd.png", 138, 2, this, kTopZ);
    taskMark_->setAnchorPoint(Point(1, 1));
}

void MainLayer::addMenuLayer()
{
    // Gathers the main, second, change-clothes and settings menus under one node, so dressing mode
    // and the screenshot can hide them with a single call.
    menuLayer_ = Layer::create();
    addChild(menuLayer_, 0, kMenuLayerTag);
    Sprite* frame = picture("M_kuang-hd.png", 362, 35, menuLayer_, 0);
    // The frame hangs from its top edge, so the additional 60 percent of height extends it
    // downwards only.
    frame->setScaleY(sy_ * 1.6f);
    addMainMenu();
    addSecondMenus();
    addSettingsMenu();
}

void MainLayer::addMainMenu()
{
    SEL_MenuHandler clicked = menu_selector(MainLayer::buttonClicked);
    videoButton_ = button("main_video_up.png", "main_video_down.png", menu_selector(MainLayer::showSp), 379, 436,
                          kNodeTagInvalid);
    // The two textures are loaded here just for their sizes. The label is a child of the button,
    // so its position is in the button's own unscaled points: half the picture's width, and 1.5
    // percent of the frame picture's height.
    Size videoSize = TextureCache::getInstance()->addImage("main_video_up.png")->getContentSize();
    Size frameSize = TextureCache::getInstance()->addImage("M_kuang-hd.png")->getContentSize();
    videoLabel_ = Label::create("--:--:--", "Artial", 30, Size(0, 0), TextHAlignment::Center, TextVAlignment::Top);
    videoLabel_->setColor(Color3B(0, 0, 0));
    videoLabel_->setPosition(videoSize.width / 2, frameSize.height * 0.015f);
    int64_t left = dic()->getMainResetTime();
    // The countdown appears only while at least one unit of waiting time is left; otherwise the
    // label keeps its dashes and stays hidden.
    videoLabel_->setVisible(left >= 1);
    if (left >= 1) videoLabel_->setString(DicManager::getResetString(left));
    videoButton_->addChild(videoLabel_);
    // Shares its spot with the video button and starts out inactive; showVideoAndMailButtons
    // decides on each entry whether it appears.
    mailButton_ = button("M_mail-hd.png", "M_mail_effect-hd.png", clicked, 379, 436, kMailButtonTag);
    setItemActive(mailButton_, false);

    mainMenu_ = Menu::create(button("M_renwu-hd.png", "M_renwu_effct-hd.png", clicked, 379, 130, kTaskButtonTag),
                             button("M_yichu-hd.png", "M_yichu_effect-hd.png", clicked, 379, 232, kWardrobeButtonTag),
                             button("M_riji-hd.png", "M_riji_effect-hd.png", clicked, 379, 334, kDiaryButtonTag),
                             videoButton_, mailButton_, nullptr);
    mainMenu_->setPosition(Point(0, 0));
    menuLayer_->addChild(mainMenu_);
}

void MainLayer::addSecondMenus()
{
    MenuItem* moreGames = button("M_moregame_effect-hd.png", "M_moregame-hd.png",
                                 menu_selector(MainLayer::moregameClicked), -17, 811, kNodeTagInvalid);
    setItemActive(moreGames, AdManager::getInstance()->canShowMoreGame());
    secondMenu_ = Menu::create(button("M_xuanxiang-hd.png", "M_xuanxiang_effect-hd.png",
                                      menu_selector(MainLayer::settingClicked), 527, 811, kSettingsButtonTag),
                               moreGames, nullptr);
    secondMenu_->setPosition(Point(0, 0));
    menuLayer_->addChild(secondMenu_);

    Menu* changeClothesMenu = Menu::create(button("M_fendravoli-hd.png", "M_fendravoli_effect-hd.png",
                                                  menu_selector(MainLayer::clothesClicked), 522, 702,
                                                  kChangeClothesButtonTag),
                                           nullptr);
    changeClothesMenu->setPosition(Point(0, 0));
    menuLayer_->addChild(changeClothesMenu);
}

void MainLayer::addSettingsMenu()
{
    MenuItem* on = MenuItemImage::create("M_yinyue-hd.png", "M_yinyue_effect-hd.png");
    MenuItem* off = MenuItemImage::create("M_yinyue_off-hd.png", "M_yinyue_effect-hd.png");
    // The order of the two items fixes the meaning of the index: 0 is music on, 1 is music off.
    // voiceClicked and the stored setting rely on it.
    musicToggle_ = MenuItemToggle::createWithTarget(this, menu_selector(MainLayer::voiceClicked), on, off, nullptr);
    musicToggle_->setAnchorPoint(Point(0, 1));
    musicToggle_->setPosition(toScreen(445, 823));
    musicToggle_->setScaleX(sx_);
    musicToggle_->setScaleY(sy_);
    musicToggle_->setTag(kMusicToggleTag);
    musicToggle_->setSelectedIndex(settings()->getBoolForKey(kCloseAudioKey, false) ? 1 : 0);

    MenuItem* help = button("M_shuoming-hd.png", "M_shuoming_effect-hd.png",
                            menu_selector(MainLayer::explanationClicked), 365, 823, kHelpButtonTag);
    MenuItem* statement = button("M_statement-hd.png", "M_statement_effect-hd.png",
                                 menu_selector(MainLayer::statementClicked), 285, 823, kNodeTagInvalid);
    bool statementShown = AdManager::getInstance()->isStatementOn();
    bool mirror = GameConfigs::getInstance()->isWechatOn();
    // Without the mirror setting, the presence of this picture file decides whether the statement
    // button appears, and the ad manager's answer is dropped.
    if (!mirror) statementShown = FileUtils::getInstance()->isFileExist("tongyongkuang.png");
    setItemActive(statement, statementShown);

    // The items are collected in a vector because their number depends on the mirror setting.
    std::vector<MenuItem*> items = {musicToggle_};
    if (mirror) {
        // The camera button belongs to the mirror build and stays off here.
        MenuItem* camera = button("M_xiangji-hd.png", "M_xiangji_effect-hd.png",
                                  menu_selector(MainLayer::cameraClicked), 285, 823, kHelpButtonTag);
        setItemActive(camera, false);
        items.push_back(camera);
    }
    items.push_back(help);
    items.push_back(statement);
    settingsMenu_ = Menu::createWithItems(items);
    settingsMenu_->setPosition(Point(0, 0));
    settingsMenu_->setVisible(false);
    menuLayer_->addChild(settingsMenu_);
}

// The mail and diary badges hang on the menu layer and disappear with it. The new-clothes badge is
// a child of the hub itself, so hiding the menus does not hide it.
void MainLayer::addBadges()
{
    mailBadge_ = picture("tips.png", 562, 452, menuLayer_, 0);
    mailBadge_->setScaleX(0.5f * sx_);
    mailBadge_->setScaleY(0.5f * sy_);
    mailBadge_->setVisible(false);
    diaryBadge_ = picture("tips.png", 562, 350, menuLayer_, 0);
    diaryBadge_->setScaleX(0.5f * sx_);
    diaryBadge_->setScaleY(0.5f * sy_);
    newBadge_ = picture("M_gantanhao-hd.png", 484, 703, this, 0);
    // Restores the badge from the settings, so an unseen garment is still announced after a
    // restart.
    newBadge_->setVisible(settings()->getBoolForKey(kNewBadgeKey, false));
}

void MainLayer::addDressingPanels()
{
    right_ = ChangeClothesLayerRight::create();
    right_->setDelegate(this);
    right_->setPosition(panelOffstage());
    right_->setVisible(false);
    // Creates the strip with its delegate and offstage position and adds it to the hub, so only
    // its visibility is left to set here.
    newStrip();
    strip_->setVisible(false);
    addChild(right_, 0);
    right_->menuTouch(false);
}

// Also called when dressing mode opens after clearLayerDown has removed the earlier strip. strip_
// is overwritten without a check, so it should be null or unset before the call.
void MainLayer::newStrip()
{
    strip_ = ChangeClothesLayerDown::create();
    strip_->setDelegate(this);
    strip_->setPosition(panelOffstage());
    addChild(strip_, 0);
}

void MainLayer::addObservers()
{
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, callfuncO_selector(MainLayer::saveMatch), "GetMatch", nullptr);
    center->addObserver(this, callfuncO_selector(MainLayer::checkMatch), "CheckMatch", nullptr);
    center->addObserver(this, callfuncO_selector(MainLayer::cleanClothes), "CleanClothes", nullptr);
    center->addObserver(this, callfuncO_selector(MainLayer::newClothes), "newClothes", nullptr);
    center->addObserver(this, callfuncO_selector(MainLayer::receiveTask), "receiveTask", nullptr);
}

// ---------------------------------------------------------------- entering

void MainLayer::onEnter()
{
    LayerColor::onEnter();
    // Shows the label so that the next timer tick acts on it even when no time is left:
    // updateVedioResetTime resets the button in that case only while the label is visible.
    videoLabel_->setVisible(true);
    if (dic()->taskJustAccepted) {
        dic()->taskJustAccepted = false;
        // changeclothesClicked clears the badge as well, but it is not called when dressing mode
        // is already open, so the badge is cleared here for both cases.
        setNewBadgeShown(false);
        if (!dressingMode_) clothesClicked(nullptr);
    }
    // Releases the lock that buttonClicked set before pushing a scene; without this the main menu
    // would stay dead after the first return.
    dic()->setMainLayerStatus(0);
    diaryBadge_->setVisible(dic()->checkAchieveMentifReachedWithLayer(this, ""));
    // Runs ahead of the login-day check, because showRewardByLoginDays lifts the notices it finds
    // among the children above the board.
    dic()->checkAchieveMentifReachedWithLayer(this);
    taskMark_->setVisible(dic()->isTasking());
    if (!isMainLayerLoaded()) {
        HelperLayer* help = HelperLayer::create();
        help->setType(HelpMain);
        addChild(help, kOverlayZ);
        // Marks the help as shown and flushes at once, so it does not open by itself again at the
        // next entry or start.
        settings()->setBoolForKey(kHelpShownKey, true);
        settings()->flush();
    }
    showVideoAndMailButtons();
    TextureCache::getInstance()->removeUnusedTextures();
    TextureCache::getInstance()->dumpCachedTextureInfo();
    if (!dic()->loginRewardChecked) {
        // The flag lives in the shared manager, not in this layer, so the check is not repeated on
        // later entries or by another hub while the flag stays set.
        dic()->loginRewardChecked = true;
        checkRewardByLoginDays();
    }
    AdManager::getInstance()->showBanner();
    dic()->showCoinsBar(this);
}

bool MainLayer::videoOffered() { return !AdManager::getInstance()->isPs(); }

void MainLayer::showVideoAndMailButtons()
{
    AdManager* ads = AdManager::getInstance();
    // Videos are offered only while the ad policy does not hide them; a
    // running cool-down keeps the button shown but not tappable.
    setItemActive(videoButton_, videoOffered());
    // setItemActive has just enabled the button, so the cool-down check must follow it: 0 left
    // keeps it tappable, 1 or more disables it.
    if (videoOffered()) videoButton_->setEnabled(dic()->getMainResetTime() < 1);
    if (ads->isMoregamesOn()) {
        setItemActive(mailButton_, true);
        mailBadge_->setVisible(dic()->getMailCount() > 0 || dic()->getMailTipsState());
    }
}

// ---------------------------------------------------------------- menus

bool MainLayer::signBoardShown() const { return getChildByTag(kSignBoardTag) != nullptr; }

void MainLayer::pushScene(Scene* scene)
{
    Director::getInstance()->pushScene(TransitionCrossFade::create(kPushFade, scene));
}

void MainLayer::buttonClicked(Ref* sender)
{
    if (signBoardShown()) return;
    dic()->playEffect(kButtonSound);
    // A status of 1 means that a scene change, a mail request or the sign board is already under
    // way. The status is set before the push, so a second tap during the fade cannot stack another
    // scene.
    if (dic()->getMainLayerStatus() == 1) return;
    dic()->setMainLayerStatus(1);
    auto* item = dynamic_cast<Node*>(sender);
    switch (item ? item->getTag() : kNodeTagInvalid) {
    case kTaskButtonTag:
        pushScene(TaskLayer1::scene());
        break;
    case kWardrobeButtonTag:
        pushScene(ClothespressMenuLayer::scene());
        playEffect();
        break;
    case kDiaryButtonTag:
        pushScene(DiaryLayer::scene());
        break;
    case kMailButtonTag:
        // Marks that the mail screen is wanted before the list is requested, so the flag is
        // already in place when the request is handled.
        dic()->setShowMailLayer(true);
        // A request that cannot be sent clears the busy flag itself.
        Orvex::getInstance()->getMailList("system");
        break;
    default:
        log("MainLayer: main menu tap from an unknown button");
        // Nothing was opened, so the lock taken above is given back at once.
        dic()->setMainLayerStatus(0);
        break;
    }
}

void MainLayer::settingClicked(Ref*)
{
    if (signBoardShown()) return;
    dic()->playEffect(kSlideSound);
    settingsMenu_->setVisible(!settingsMenu_->isVisible());
}

// Works from two states: the toggle, which has already moved, and the setting, which still holds
// the old value. The setting must therefore be read before it is written at the end.
void MainLayer::voiceClicked(Ref*)
{
    bool wasClosed = settings()->getBoolForKey(kCloseAudioKey, false);
    if (signBoardShown()) {
        // The toggle has already stepped; keep it showing the stored state.
        musicToggle_->setSelectedIndex(wasClosed ? 1 : 0);
        return;
    }
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    bool closing = musicToggle_->getSelectedIndex() == 1;
    if (closing) {
        audio->pauseBackgroundMusic();
    } else if (wasClosed) {
        // Coming from a stored "off", there may be no paused track to resume, so the music is
        // started from the beginning, looping.
        audio->playBackgroundMusic(kMusic, true);
    } else {
        audio->resumeBackgroundMusic();
    }
    settings()->setBoolForKey(kCloseAudioKey, closing);
    settings()->flush();
}

// Opens the help on demand. The hub's own key becomes true because its help is now on screen,
// while the three keys in the loop are reset to false.
void MainLayer::explanationClicked(Ref*)
{
    if (signBoardShown()) return;
    HelperLayer* help = HelperLayer::create();
    help->setType(HelpMain);
    addChild(help, kOverlayZ);
    settings()->setBoolForKey(kHelpShownKey, true);
    for (const char* key : {"isTaskSelectionLoaded", "isTaskDialogLoaded", "isClothespressHelpLoaded"})
        settings()->setBoolForKey(key, false);
    settings()->flush();
}

void MainLayer::statementClicked(Ref*)
{
    StatementLayer* statement = StatementLayer::create();
    statement->setType();
    addChild(statement, kOverlayZ);
}

void MainLayer::moregameClicked(Ref*) { AdManager::getInstance()->showNewMoreGames(); }

// Gives the button and onEnter one way into the toggle; the sender is not used, so null is fine.
void MainLayer::clothesClicked(Ref*) { changeclothesClicked(nullptr); }

void MainLayer::cameraClicked(Ref*)
{
    // The picture is taken before the flash is added, so it does not show.
    screenshot();
    FlashView::addTo(this, width_, height_);
    dic()->playEffect(kCameraSound);
}

// Draws this layer into an off-screen picture instead of copying the display. Whatever is a child
// of the menu layer is left out.
void MainLayer::screenshot()
{
    RenderTexture* picture = RenderTexture::create(static_cast<int>(width_), static_cast<int>(height_));
    picture->beginWithClear(0, 0, 0, 0);
    // The earlier visibility is remembered because the menu layer is already hidden in dressing
    // mode, where simply showing it afterwards would bring the menus back.
    bool menusShown = menuLayer_->isVisible();
    menuLayer_->setVisible(false);
    visit();
    picture->end();
    menuLayer_->setVisible(menusShown);
    if (!picture->saveToFile(kScreenshotFile, ImageFormat::JPEG)) {
        log("MainLayer: the screenshot was not saved; it is not counted");
        return;
    }
    ++dic()->screenshotCount;
    dic()->save();
}

bool MainLayer::isMainLayerLoaded() { return settings()->getBoolForKey(kHelpShownKey, false); }

// Picks one of four sounds: rand() % 4 + 1 runs from 1 to 4, so the files are buy1.mp3 to
// buy4.mp3.
void MainLayer::playEffect() { dic()->playEffect(format("buy%d.mp3", std::rand() % 4 + 1).c_str()); }

// ---------------------------------------------------------------- badges

void MainLayer::setNewBadgeShown(bool shown)
{
    settings()->setBoolForKey(kNewBadgeKey, shown);
    settings()->flush();
    newBadge_->setVisible(shown);
}

void MainLayer::newClothes(Ref*) { setNewBadgeShown(true); }

void MainLayer::receiveTask(Ref*)
{
    // Shows the badge for this hub only; unlike setNewBadgeShown it writes no setting.
    newBadge_->setVisible(true);
    taskMark_->setVisible(true);
}

// ---------------------------------------------------------------- video

void MainLayer::showSp(Ref*)
{
    dic()->setMainLastTime();
    AdManager::getInstance()->showSP(1);
}

// Ticks once a second. While time is left it keeps the countdown current and the button disabled.
// The first tick with none left resets the text, hides the label and offers the button again;
// later ticks then find the label hidden and skip that work.
void MainLayer::updateVedioResetTime(float)
{
    int64_t left = dic()->getMainResetTime();
    if (left > 0) {
        videoLabel_->setVisible(true);
        videoLabel_->setString(DicManager::getResetString(left));
        if (videoButton_->isEnabled()) videoButton_->setEnabled(false);
    } else if (videoLabel_->isVisible()) {
        videoLabel_->setString("--:--:--");
        videoLabel_->setVisible(false);
        videoButton_->setEnabled(videoOffered());
    }
    log("m_pVedioResetTime------------->%d", videoLabel_->isVisible() ? 1 : 0);
}

void MainLayer::getVideoRewards(int)
{
    // A set toggle means that closing the coming card ends the chain: descriptionBack then stamps
    // the video time instead of giving another garment.
    cardToggle_ = true;
    if (!grantRandomGarment()) return;
    // Chooses the wording for the next notice only; showGiftClothesTips switches it off again
    // after use.
    videoWording_ = true;
    scheduleOnce(schedule_selector(MainLayer::showGiftClothesTips), 0.5f);
}

// Returns an empty string when there is nothing to give, and callers take that as their signal to
// stop. The garment is only chosen here, not marked as owned.
std::string MainLayer::randomSaleableGarment()
{
    int count = dic()->getSaleCount();
    log("getVideoRewards clothListCanSale count = %d", count);
    // This check must come before the modulo below, where a count of 0 would divide by zero.
    if (count <= 0 || !dic()->saleClothes) {
        log("MainLayer: no saleable garment left to give");
        return std::string();
    }
    // The remainder stays between 0 and count - 1: with 12 garments, a random 29 picks index 5.
    int index = std::rand() % count;
    log("random number = %d", index);
    auto* id = dynamic_cast<String*>(dic()->saleClothes->objectAtIndex(static_cast<unsigned>(index)));
    if (!id || id->getString().empty()) {
        log("MainLayer: saleable garment %d is not an id", index);
        return std::string();
    }
    return id->getString();
}

// Stores the ownership first and then announces it. The id stays in rewardGarmentId_, since the
// notice and the card are shown later from a timer that takes no garment argument.
bool MainLayer::grantRandomGarment()
{
    std::string id = randomSaleableGarment();
    if (id.empty()) return false;
    rewardGarmentId_ = id;
    if (!dic()->hasClotheBuyed(rewardGarmentId_.c_str())) dic()->setClotheBuyed(rewardGarmentId_.c_str());
    postNewClothes(rewardGarmentId_);
    return true;
}

// Shows the status text and opens the card for the garment in rewardGarmentId_, for both the video
// and the login-day path; videoWording_ alone picks the text.
void MainLayer::showGiftClothesTips(float)
{
    if (rewardGarmentId_.empty()) return;
    const char* part = partText(rewardGarmentId_);
    if (videoWording_) {
        dic()->showStatusTips(format("Watch video FREE Apparels %s", part).c_str(), true);
        videoWording_ = false;
    } else {
        // getRewardByLoginDays has already raised the stored count by the time this timer runs, so
        // the text names the day just taken: the second reward reads 2.
        std::string text = fillLoginNotice(StringManager::getInstance()->getString(2004),
                                           settings()->getIntegerForKey("Login_Times_qpw", 0), part);
        dic()->showStatusTips(text.c_str(), true);
    }
    openGarmentCard(rewardGarmentId_, this);
}

// Keeps the card's required order: create, fill, set the delegate, add. A null delegate means that
// closing the card calls nothing back here.
void MainLayer::openGarmentCard(const std::string& id, DescriptionDelegate* delegate)
{
    DescriptionLayer* card = DescriptionLayer::create();
    card->displayFileName(String::create(id));
    card->setDelegate(delegate);
    addChild(card, kCardZ);
}

void MainLayer::showGiftClothesTips2(float)
{
    if (secondRewardGarmentId_.empty()) return;
    openGarmentCard(secondRewardGarmentId_, this);
}

void MainLayer::bigLottery()
{
    // Opens cards for random picks without marking any garment as owned. With no delegate, closing
    // them does not set off descriptionBack's further reward. The same garment can come up more
    // than once, and the loop ends early when no id is found.
    for (int card = 0; card < kBigLotteryCards; ++card) {
        std::string id = randomSaleableGarment();
        if (id.empty()) return;
        openGarmentCard(id, nullptr);
    }
}

// ---------------------------------------------------------------- login-day rewards

void MainLayer::checkRewardByLoginDays()
{
    std::string today = dic()->getServerDate();
    std::string last = settings()->getStringForKey(kLastLoginDateKey, "");
    int taken = settings()->getIntegerForKey(kLoginTimesKey, 0);
    loginDays_ = taken;
    if (taken < 0) log("MainLayer: stored login-day count %d is not valid; no reward today", taken);
    if (today == last || taken >= kLoginRewardDays || taken < 0) {
        // This runs inside onEnter, so the push is put off by a moment to let the entry finish
        // first.
        if (DicManager::isAtFreeChanceTime() == 1) scheduleOnce(schedule_selector(MainLayer::turnToLott), 0.1f);
        return;
    }
    // Must stay ahead of the board: the first reward in the table is 0 coins, so the first day's
    // money comes from this call.
    if (taken == 0) payFirstDayCoins();
    scheduleOnce(schedule_selector(MainLayer::showMoreGames), 1.0f);
    showRewardByLoginDays();
}

void MainLayer::payFirstDayCoins()
{
    // The count moves on only when the board's reward is taken, so a run
    // that ends with the board up would pay again at the next start; the
    // mark goes to disk in the same flush as the money.
    if (settings()->getBoolForKey(kFirstDayCoinsPaidKey, false)) return;
    settings()->setBoolForKey(kFirstDayCoinsPaidKey, true);
    dic()->addMoney(kFirstDayCoins);
}

// Puts up the board and locks the main menu behind it. If the board cannot be created, the
// function leaves before the lock is set, so the menu stays usable.
void MainLayer::showRewardByLoginDays()
{
    SignRewardLayer* board = SignRewardLayer::create();
    if (!board) return;
    addChild(board, kSignBoardZ, kSignBoardTag);
    // New-goal notices of this entry were added first; they go above the
    // board, since they take the first tap.
    std::vector<Node*> notices;
    // The notices are collected first and moved afterwards, so the child list is not reordered
    // while it is being walked.
    for (Ref* child : *getChildren()) {
        if (auto* notice = dynamic_cast<NewAchievenmentLayer*>(child)) notices.push_back(notice);
    }
    for (Node* notice : notices) reorderChild(notice, kSignBoardZ + 1);
    board->setLoginDays(loginDays_);
    board->setOwner(this);
    board->show();
    // Held until getRewardByLoginDays clears it; meanwhile buttonClicked ignores the main menu.
    dic()->setMainLayerStatus(1);
}

// Pays the reward at index loginDays_ and records the day. The ownership or money change comes
// first, then the date and the new count; the notices follow two seconds later and only display
// what is already stored.
void MainLayer::getRewardByLoginDays()
{
    dic()->setMainLayerStatus(0);
    // Guards the table lookup below, as an index outside 0 to 6 would read past the array.
    if (loginDays_ < 0 || loginDays_ >= kLoginRewardDays) {
        log("MainLayer: no login-day reward for day count %d", loginDays_);
        return;
    }
    int reward = kLoginRewards[loginDays_];
    // The reward and the day it is counted for are saved as one change.
    SavedChange dayReward;
    if (reward < 0) {
        // Negating the entry gives the garment id as text: -3114 becomes "3114".
        rewardGarmentId_ = format("%d", -reward);
        dic()->setClotheBuyed(rewardGarmentId_.c_str());
        postNewClothes(rewardGarmentId_);
        scheduleOnce(schedule_selector(MainLayer::showGiftClothesTips), 2.0f);
    } else {
        rewardCoins_ = format("%d", reward);
        dic()->addMoney(rewardCoins_.c_str());
        scheduleOnce(schedule_selector(MainLayer::showGiftMoneyTips), 2.0f);
    }
    settings()->setStringForKey(kLastLoginDateKey, dic()->getServerDate());
    // The count moves on by one from the value the board was opened with: a board for count 2 pays
    // index 2 and stores 3, which the next reward day starts from.
    settings()->setIntegerForKey(kLoginTimesKey, loginDays_ + 1);
    settings()->flush();
}

// Marks the first background as owned, saves that, and then shows the message box. This ownership
// is granted here, not in getRewardByLoginDays, so the call does more than display a text.
void MainLayer::showGiftMoneyTips(float)
{
    int days = settings()->getIntegerForKey(kLoginTimesKey, 0);
    dic()->firstBackgroundOwned = 1;
    settings()->setBoolForKey(kFirstBackgroundKey, true);
    settings()->flush();
    dic()->save();
    StringManager* strings = StringManager::getInstance();
    // A coin reward names no garment part, so an empty text takes the place of any "%s".
    std::string text = fillLoginNotice(strings->getString(2020), days, "");
    messageBox(text.c_str(), strings->getString(2005));
}

void MainLayer::showMoreGames(float) { AdManager::getInstance()->showMoreGames(); }

void MainLayer::turnToLott() { pushScene(LotteryLayer::scene()); }

void MainLayer::turnToLott(float) { turnToLott(); }

// Called when a card opened with this layer as delegate leaves the scene. cardToggle_ separates
// two cases: if set, the card was the last of its chain and the video time is stamped; if clear,
// one more random garment is given. After a login-day garment this means a second card, whose
// closing then takes the first branch.
void MainLayer::descriptionBack()
{
    if (cardToggle_) {
        dic()->setMainLastTime();
        cardToggle_ = false;
        return;
    }
    cardToggle_ = true;
    if (!grantRandomGarment()) return;
    videoWording_ = true;
    scheduleOnce(schedule_selector(MainLayer::showGiftClothesTips), 0);
}

void MainLayer::setBG(int index)
{
    // The index is stored first because CurrBgName is asked for the picture right after it.
    dic()->backgroundIndex = index;
    Texture2D* texture = TextureCache::getInstance()->addImage(dic()->CurrBgName());
    background_->setTexture(texture);
    // Replacing a texture does not by itself fit the visible rectangle to the new picture's size,
    // so it is set to the full texture here.
    background_->setTextureRect(Rect(Point(0, 0), texture->getContentSize()));
    dic()->save();
}

// ---------------------------------------------------------------- the doll

void MainLayer::changeClothes(ClothesCell* cell)
{
    if (!cell) return;
    int part = cell->getTag();
    const char* key = Doll::partKey(part);
    Dictionary* record = cell->getGarmentRecord();
    const std::string id = cell->getGarmentId();
    if (!key || !record) {
        log("MainLayer: cannot put on garment '%s' of part %d", id.c_str(), part);
        return;
    }
    if (!outfit_) {
        outfit_ = Dictionary::create();
        // Keeps the autoreleased dictionary alive beyond this call; the destructor releases it.
        outfit_->retain();
        outfit_->setObject(String::create(kStartHair), Doll::partKey(Doll::kHair));
    }
    outfit_->removeObjectForKey(key);
    outfit_->setObject(String::create(id), key);
    // Hair never comes off: its row stays selected.
    if (part == Doll::kHair) cell->setSelected(true);
    doll_->dress(part, id, record, cell->isSelected());
    // Must follow dress, because it reads which parts the doll now shows.
    showTshirt();
}

// Drops the entries of parts the doll no longer shows, then returns the outfit itself, not a copy.
// It is null until the first garment is chosen. If a dress hides a worn top, for example, the
// top's key disappears here.
Dictionary* MainLayer::getMatchDic()
{
    if (!outfit_) return nullptr;
    for (int part = 1; part <= Doll::kPartCount; ++part) {
        if (!doll_->isWorn(part)) outfit_->removeObjectForKey(Doll::partKey(part));
    }
    return outfit_;
}

// The T-shirt covers the doll whenever no dress, coat, top or bottom is worn. A null outfit counts
// as wearing none, so the shirt then stays visible.
void MainLayer::showTshirt()
{
    doll_->tshirt()->setVisible(true);
    if (haveClothes(getMatchDic())) doll_->tshirt()->setVisible(false);
}

// Compares the worn outfit with the stored best match for the task, then stores the worn one in
// its place. The level is 1 only when both exist and hold the same garments, so the comparison
// must come before setBestMatch.
void MainLayer::saveMatch(Ref* object)
{
    auto* entry = dynamic_cast<Dictionary*>(object);
    if (!entry) {
        log("MainLayer: GetMatch without a task");
        dic()->matchHasClothes = false;
        return;
    }
    NTask* task = NTask::create();
    task->retain();
    task->initWithDictionary(entry);
    int index = task->getIndexValue();
    task->release();
    Dictionary* best = dic()->getBestMatchAtIndex(index);
    Dictionary* outfit = getMatchDic();
    int level = (outfit && best && isCCDictionaryEqual(best, outfit)) ? 1 : 0;
    dic()->setTaskLevel(level, index);
    // A separate dictionary is stored because outfit_ keeps changing with later taps. Without an
    // outfit an empty one is stored.
    Dictionary* copy = Dictionary::create();
    if (outfit) {
        for (const std::string& key : outfit->keys()) copy->setObject(outfit->objectForKey(key), key);
    }
    dic()->setBestMatch(copy, index);
    dic()->matchHasClothes = haveClothes(outfit);
}

void MainLayer::checkMatch(Ref*) { dic()->matchHasClothes = haveClothes(getMatchDic()); }

// Only hides the garments; their outfit entries go at the next getMatchDic call.
void MainLayer::cleanClothes(Ref*) { doll_->undress(); }

// Each ten-second tick plans two blinks, 2 and 9 seconds later. The sequence lasts 9 seconds and
// so ends before the next tick starts another.
void MainLayer::blinkEye(float)
{
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create(this, callfunc_selector(MainLayer::closeEye)),
                               DelayTime::create(7.0f), CallFunc::create(this, callfunc_selector(MainLayer::closeEye)),
                               nullptr));
}

// Shows the closed-eyes picture for half a second. The reopening runs as an action of its own, so
// it does not delay the sequence that called it.
void MainLayer::closeEye()
{
    doll_->closedEyes()->setVisible(true);
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create(this, callfunc_selector(MainLayer::setEyeVisible)), nullptr));
}

void MainLayer::setEyeVisible() { doll_->closedEyes()->setVisible(false); }

// ---------------------------------------------------------------- dressing mode

void MainLayer::changeclothesClicked(Ref*)
{
    if (signBoardShown()) return;
    setNewBadgeShown(false);
    dic()->playEffect(kSlideSound);
    if (dressingMode_) {
        menuLayer_->setVisible(true);
        girlLayerZoom(true, true);
        if (strip_) {
            strip_->setTouchEnabled(false);
            strip_->setVisible(false);
            // Set before the slide starts, because the strip's clearSpriteFrame runs when the
            // slide ends. Entering the mode again resets it, so a strip that is still there can be
            // reused.
            strip_->setRemoveAfterSlide(true);
        }
        changeClothesLayerWillShow(false);
        changeClothesLayerDownWillShow(false);
        right_->menuTouch(false);
    } else {
        menuLayer_->setVisible(false);
        girlLayerZoom(false, true);
        changeClothesLayerWillShow(true);
        right_->menuTouch(true);
        // clearLayerDown may have removed the strip since the mode was last open, so a new one is
        // built on demand.
        if (!strip_) newStrip();
        strip_->setRemoveAfterSlide(false);
        strip_->setTouchEnabled(true);
        strip_->setVisible(true);
    }
    dressingMode_ = !dressingMode_;
}

// Moves the doll between its normal place and the one beside the panels. With sx_ = 1 the shifted
// x is -64; dollOffset_ applies in both places, so the height does not change.
void MainLayer::girlLayerZoom(bool back, bool animated)
{
    Point target(back ? 0 : kDollShift * sx_, -dollOffset_);
    if (!animated) {
        doll_->setScale(1.0f);
        doll_->setPosition(target);
        return;
    }
    doll_->runAction(Spawn::create(EaseInOut::create(ScaleTo::create(kSlideTime, 1.0f), kEaseRate),
                                   EaseInOut::create(MoveTo::create(kSlideTime, target), kEaseRate), nullptr));
}

void MainLayer::changeClothesLayerWillShowWithAction(bool show, bool animated)
{
    // Without animation the slide still runs as an action, lasting about one frame, so the
    // callback after it works the same way.
    float duration = animated ? kSlideTime : 1.0f / 60;
    // Drops an unfinished slide together with its closing callback; otherwise an earlier hide
    // could still take effect after the panel was asked to return.
    right_->stopAllActions();
    right_->setHideFlags(!show, !show);
    if (show) {
        // On the way in this runs before the slide, on the way out only once the slide has ended,
        // and both times after the flags have been set.
        right_->setVelumiroHidden();
        right_->runAction(EaseInOut::create(MoveTo::create(duration, Point(0, 0)), kEaseRate));
        return;
    }
    right_->runAction(
        Sequence::create(EaseInOut::create(MoveTo::create(duration, panelOffstage()), kEaseRate),
                         CallFunc::create(right_, callfunc_selector(ChangeClothesLayerRight::setVelumiroHidden)),
                         nullptr));
}

void MainLayer::changeClothesLayerWillShow(bool show) { changeClothesLayerWillShowWithAction(show, true); }

// Slides the strip in or out, starting from wherever an interrupted slide left it. The second menu
// is hidden while the strip is in and returns when it leaves; without a strip, neither changes.
void MainLayer::changeClothesLayerDownWillShow(bool show)
{
    if (!strip_) return;
    strip_->stopAllActions();
    strip_->runAction(
        Sequence::create(EaseInOut::create(MoveTo::create(kSlideTime, show ? Point(0, 0) : panelOffstage()), kEaseRate),
                         CallFunc::create(strip_, callfunc_selector(ChangeClothesLayerDown::clearSpriteFrame)),
                         nullptr));
    secondMenu_->setVisible(!show);
}

// Swaps the tab panel for the strip of the tapped part, whose number is the sender's tag. The
// strip is filled with the current outfit before it slides in, and marked open so that a
// background tap closes it first.
void MainLayer::callClothes(Ref* sender)
{
    auto* tab = dynamic_cast<Node*>(sender);
    if (!strip_ || !tab) return;
    dic()->playEffect(kSlideSound);
    strip_->refreshWithTag(tab->getTag(), getMatchDic());
    changeClothesLayerDownWillShow(true);
    changeClothesLayerWillShow(false);
    strip_->setOpen(true);
}

// Steps back one level per tap: an open strip gives way to the tab panel, and a tap with no open
// strip leaves dressing mode.
void MainLayer::changeClothesLayerDownBackgroundTouched()
{
    if (!strip_ || !strip_->isOpen()) {
        changeclothesClicked(nullptr);
        return;
    }
    dic()->playEffect(kSlideSound);
    changeClothesLayerWillShow(true);
    changeClothesLayerDownWillShow(false);
    right_->menuTouch(true);
    strip_->setOpen(false);
}

void MainLayer::clearLayerDown()
{
    if (!strip_) return;
    ChangeClothesLayerDown* strip = strip_;
    // The member is cleared before the removal, which may destroy the strip, so code that checks
    // strip_ cannot reach a dead object.
    strip_ = nullptr;
    strip->removeFromParentAndCleanup(true);
}
