/*
 * Drives the game for the prize tests: it starts a loaded game, puts the prize board or the hub on
 * screen, and turns taps, clock changes and finished videos into short calls. The recorder listens
 * for "newClothes" for as long as it lives and collects ids that the tests compare with the
 * prizes. A restart replaces both the game state and the recorder, so pointers to boards, hubs or
 * ids taken earlier must not be used after it.
 */
#include "tests/game/prize/PrizeTest.h"

#include "Data/DicManager.h"
#include "Dressup/MainLayer.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Platform/AdManager.h"
#include "Story/LotteryLayer.h"
#include "Story/SignRewardLayer.h"
#include "Widgets/DialogLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "tests/game/NewClothesNotice.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

NewClothesRecorder::NewClothesRecorder()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NewClothesRecorder::received),
                                                   "newClothes", nullptr);
}

NewClothesRecorder::~NewClothesRecorder() { NotificationCenter::getInstance()->removeAllObservers(this); }

void NewClothesRecorder::received(Ref* object)
{
    std::vector<std::string> notice = test::newClothesIds(object);
    // Keeps the first id of a notice; "?" marks one without ids, so the number of entries still
    // equals the number of notices.
    ids.push_back(notice.empty() ? "?" : notice[0]);
}

void PrizeTest::SetUp()
{
    GameStateTest::SetUp();
    UserDefault::getInstance()->setBoolForKey("isMainLayerLoaded", true);
    startGame();
    recorder_ = new NewClothesRecorder();
}

void PrizeTest::TearDown()
{
    GameStateTest::TearDown();
    recorder_->release();
}

LotteryLayer* PrizeTest::openBoard()
{
    // The plain scene underneath gives popScene somewhere to return to when the board is left.
    runScene(Scene::create());
    Scene* scene = LotteryLayer::scene();
    Director::getInstance()->pushScene(scene);
    frames(2);
    return test::find<LotteryLayer>(scene);
}

LotteryLayer* PrizeTest::spinWithAVideoArriving()
{
    AdManager::getInstance()->onInitialized("Shipin=5");
    setFreeChanceTime(true);
    DicManager::shareDicManager()->freeLotteryChances = 3;
    LotteryLayer* board = openBoard();
    advance(0.5);
    while (DialogLayer* offer = test::find<DialogLayer>(Director::getInstance()->getRunningScene())) {
        offer->removeFromParentAndCleanup(true);
    }
    board->onTurnClicked(nullptr);
    advance(2);
    DicManager::shareDicManager()->lotteryVideoPending = true;
    DicManager::shareDicManager()->videoCallBack(-1);
    frames(1);
    return board;
}

MainLayer* PrizeTest::showHub()
{
    Scene* scene = MainLayer::scene();
    runScene(scene);
    // The bound of 40 taps ends the loop even if a notice refuses to close.
    for (int i = 0; i < 40 && test::find<NewAchievenmentLayer>(scene); ++i) {
        tap(engine::Point(20, 1900));
        frames(1);
    }
    return test::find<MainLayer>(scene);
}

LotteryLayer* PrizeTest::runningBoard()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? test::find<LotteryLayer>(running) : nullptr;
}

void PrizeTest::restartOnDay(int day)
{
    // Scenes go first and the pool is drained, so layers are destroyed while the old manager still
    // exists. The clock moves before the reload, so loading already sees the new day.
    Director::getInstance()->reset();
    AutoreleasePool::instance().drain();
    Clock::set(kStartTime + day * 86400.0);
    DicManager::destroyInstance();
    DicManager::shareDicManager()->manageData();
    // The reset dropped every observer.
    recorder_->release();
    recorder_ = new NewClothesRecorder();
}

void PrizeTest::setFreeChanceTime(bool on)
{
    DicManager* manager = DicManager::shareDicManager();
    manager->freeChanceHours = {12, 19, 20};
    // 12 is among the listed hours and 0 is not, which switches the free-chance time on or off
    // without touching the clock.
    manager->loginServerHour = on ? 12 : 0;
}

void PrizeTest::tapNode(Node* node)
{
    Size size = node->getContentSize();
    tap(node->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
}

SignRewardLayer* PrizeTest::signBoard(MainLayer* hub)
{
    return dynamic_cast<SignRewardLayer*>(hub->getChildByTag(MainLayer::kSignBoardTag));
}

MenuItem* PrizeTest::signBoardButton(SignRewardLayer* board)
{
    // The get button is the menu's first child. The board must not be null, so check signBoard's
    // answer first.
    return dynamic_cast<MenuItem*>(board->getMenu()->getChildren()->objectAtIndex(0));
}
