/*
 * Runs the title as a short timeline. init builds the art and arms the touch timer, onEnter loads
 * the data, starts the star and arms the service timer, and the first touch end after that swaps
 * in the hub. The logo belongs to the scene, not to the layer, and fades by its own action
 * sequence.
 */
#include "Dressup/TitleLayer.h"

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Dressup/MainLayer.h"
#include "Mail/LoginLayer.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// The timeline, in seconds after the scene starts.
const float kLogoShown = 3.0f;
// The logo is gone at 3 + 1 = 4 seconds, one second before touches are accepted.
const float kLogoFade = 1.0f;
// Shorter than the touch delay, so the service start and the lottery turns are done before a touch
// can open the hub.
const float kServiceStart = 3.0f;
const float kTouchesOn = 5.0f;
// One turn of the star.
const float kStarTurn = 1.5f;

}  // namespace

Scene* TitleLayer::scene()
{
    Scene* scene = Scene::create();
    if (TitleLayer* layer = TitleLayer::create()) scene->addChild(layer, 1);

    Size window = Director::getInstance()->getWinSize();
    Sprite* logo = Sprite::create("VelkLogo.png");
    logo->setScaleX(ScreenLayout::sx() * 1.1f);
    logo->setScaleY(ScreenLayout::plainSy() * 0.92f * 1.1f);
    logo->setPosition(window.width / 2, window.height / 2);
    // z 200 puts the logo above the title layer, which sits at z 1, so it covers the art until it
    // has faded.
    scene->addChild(logo, 200, kLogoTag);
    logo->runAction(Sequence::create(DelayTime::create(kLogoShown), FadeOut::create(kLogoFade), nullptr));
    return scene;
}

TitleLayer* TitleLayer::create()
{
    return engine::createInitialized<TitleLayer>();
}

TitleLayer::~TitleLayer()
{
    removeAllChildrenWithCleanup(true);
}

bool TitleLayer::init()
{
    if (!initWithColor(Color4B(255, 255, 255, 255))) return false;
    Size window = Director::getInstance()->getWinSize();
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();

    setTouchEnabled(false);
    scheduleOnce(schedule_selector(TitleLayer::setTouchEnableTrue), kTouchesOn);

    titleArt_ = Sprite::create("B_biaotijiemian-hd.jpg");
    titleArt_->setPosition(window.width / 2, window.height / 2);
    titleArt_->setScaleX(sx * 1.1f);
    titleArt_->setScaleY(sy * 1.1f);
    addChild(titleArt_, 0);

    star_ = Sprite::create("B_biaotixingxing-hd.png");
    star_->setPosition(ScreenLayout::toScreen(270, 710));
    star_->setScaleX(sx);
    star_->setScaleY(sy);
    addChild(star_, 0);

    // A missing key reads as false, so music plays on a first run.
    if (!UserDefault::getInstance()->getBoolForKey("closeaudio", false)) {
        SimpleAudioEngine::getInstance()->playBackgroundMusic("tovatova.mp3", true);
    }
    return true;
}

void TitleLayer::onEnter()
{
    LayerColor::onEnter();
    DicManager::shareDicManager()->manageData();
    // Uses star_, which init must have created.
    step();
    scheduleOnce(schedule_selector(TitleLayer::delayShowContent), kServiceStart);
    TextureCache::getInstance()->dumpCachedTextureInfo();
}

void TitleLayer::step()
{
    // A full 360 degrees per repeat ends at the angle it began with, so the loop shows no jump.
    star_->runAction(RepeatForever::create(RotateBy::create(kStarTurn, 360)));
}

void TitleLayer::showLoginLayer()
{
    if (LoginLayer* panel = LoginLayer::create()) addChild(panel);
}

void TitleLayer::setTouchEnableTrue(float)
{
    setTouchEnabled(true);
}

void TitleLayer::delayShowContent(float)
{
    Orvex::getInstance()->initialize(OrvexCallback::getInstance(), true);
    DicManager* manager = DicManager::shareDicManager();
    manager->OrvexLogin();
    manager->freeLotteryChances = DicManager::getMMSettings()->valueForKey("freelottchance")->intValue();
}

void TitleLayer::ccTouchesEnded(const TouchList&, Event*)
{
    // Set before the hub is built, so another finger lifting during the change of scene can't
    // create a second MainLayer.
    if (leaving_) return;
    leaving_ = true;
    Director::getInstance()->replaceScene(MainLayer::scene());
}
