// What the hub offers besides its main menu: the rewarded-video button and
// its cool-down, the host's views (notice, more games), the statement
// button, the camera, the extra garment cards, and the video receiver that
// must not outlive the hub.
#include <set>
#include <string>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderBackend.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/hub/HubTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Drives the hub's offers by tapping buttons or calling handlers, then reads the outcome from the
// hub's nodes, the captured log, UserDefault or the DicManager singleton returned here.
// HubTest::SetUp has run manageData() on that singleton before a test body starts, so the stock,
// the screenshot count and the video receiver come from that game state. Switches for ads,
// statement and sharing sit in further singletons and are set before showHub() builds the screen
// they influence. Where drawing matters, RecordingBackend takes the renderer's place and keeps
// what it was handed.
DicManager* dic() { return DicManager::shareDicManager(); }

// Records the pictures a render texture is asked to draw and where it is
// saved.
class RecordingBackend : public RenderBackend {
public:
    void drawScene(Scene*) override {}
    // Called when a render texture is drawn. Each call overwrites the last record, and the node
    // pointers are borrowed, so they may be compared only while the scene lives.
    void renderIntoTexture(Texture2D*, const std::vector<Node*>& nodes, bool, const Color4B&) override
    {
        rendered = nodes;
        // Sampled here because the menus are visible again by the time the camera handler returns.
        // With watched left null the result is false, so a test has to set watched before it
        // triggers the drawing.
        watchedShown = watched && watched->isVisible();
    }
    // Reports success without writing a file, which sends the camera down its success path; path
    // and format are kept for the test to compare.
    bool saveTexture(Texture2D*, const std::string& fullPath, ImageFormat format) override
    {
        savedTo = fullPath;
        jpeg = format == ImageFormat::JPEG;
        return true;
    }
    // A fixed measure that needs no font: 10 units per byte and 20 high, so a five-letter text is
    // 50 x 20. Font name, font size and limits are ignored.
    Size measureText(const std::string& text, const std::string&, float, const Size&) override
    {
        return Size(float(text.size()) * 10, 20);
    }
    void textureReleased(Texture2D*) override {}

    std::vector<Node*> rendered;
    // A node whose visibility at the moment of drawing is kept.
    Node* watched = nullptr;
    // Starts as true so that expecting false also fails when no drawing took place.
    bool watchedShown = true;
    std::string savedTo;
    bool jpeg = false;
};

// Adds up the owned garments of types 0 to 7. Tests take the sum before and after an action, so a
// grant of one of these types shows as a difference.
unsigned ownedCount()
{
    unsigned count = 0;
    for (int type = 0; type < 8; ++type) count += dic()->getBuyedArrayByClothesType(type)->count();
    return count;
}

// Compares addresses, so it finds this very node and not one that looks alike.
bool contains(const std::vector<Node*>& nodes, const Node* node)
{
    for (const Node* each : nodes) {
        if (each == node) return true;
    }
    return false;
}

// Finds a button by its normal picture, hidden or disabled ones included, which lets tests inspect
// buttons a player cannot see. Children that are not image items are skipped, the first match
// wins, and nullptr means no match, so callers assert on the result before using it.
MenuItem* itemWithPicture(Menu* menu, const std::string& picture)
{
    for (Ref* child : *menu->getChildren()) {
        auto* item = dynamic_cast<MenuItemImage*>(child);
        if (item && test::pictureOf(item->getNormalImage()) == picture) return item;
    }
    return nullptr;
}

}  // namespace

class HubOffersTest : public HubTest {
protected:
    // A hub entered with the given ad parameter string.
    MainLayer* showHubWithAds(const char* params)
    {
        // The parameters go in before the hub is built, so the ad policy is already settled when
        // the video button is set up.
        AdManager::getInstance()->onInitialized(params);
        return showHub();
    }
    // centreOf() adds half the picture's size to the given corner, so a tap lands in the middle of
    // the button.
    Point videoButtonCentre() const { return centreOf(379, 436, "main_video_up.png"); }
    // Counts the logged requests; the cast lets the result be compared with plain int literals.
    int videosAsked() { return int(logs().count("showVideo,1")); }
};

TEST_F(HubOffersTest, TheVideoButtonIsOfferedOnlyWhileTheAdPolicyDoesNotHideVideos)
{
    struct Case {
        const char* params;
        bool offered;
    };
    // Before any parameter string the policy hides videos.
    const Case cases[] = {{"", false}, {"PS=1;Moregames=0", false}, {"PS=0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // The manager is a singleton that outlives a row of the table, so it is set up afresh here
        // and the row's own parameter string decides the outcome.
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        MainLayer* hub = showHubWithAds(c.params);
        EXPECT_EQ(hub->getVideoButton()->isVisible(), c.offered);
        EXPECT_EQ(hub->getVideoButton()->isEnabled(), c.offered);
        // The cool-down tick never turns on a hidden offer.
        advance(2.1);
        EXPECT_EQ(hub->getVideoButton()->isVisible(), c.offered);
        EXPECT_EQ(hub->getVideoButton()->isEnabled(), c.offered);
        // The logged remaining time is 0, so in the first two rows it is the policy that hides the
        // button, not a cool-down still running.
        EXPECT_TRUE(logs().contains("m_pVedioResetTime------------->0"));
    }
}

TEST_F(HubOffersTest, TheVideoButtonRestartsTheCoolDownAndAsksForTheHubVideo)
{
    MainLayer* hub = showHubWithAds("PS=0");
    ASSERT_TRUE(hub->getVideoButton()->isEnabled());
    // Zeroed right before the tap, so the time found afterwards must have been written by the tap.
    UserDefault::getInstance()->setStringForKey("main_time", "0");
    tap(videoButtonCentre());
    EXPECT_EQ(videosAsked(), 1);
    // What is stored is the current time as text, that is the start of the cool-down and not its
    // length.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("main_time", "0"),
              std::to_string(DicManager::GetTime()));
}

TEST_F(HubOffersTest, TheHostsNoticeViewIsAskedForWhenTheHubIsBuilt)
{
    showHub();
    // Building the hub is enough, without a tap, and it asks exactly once.
    EXPECT_EQ(logs().count("showNoticeView"), 1u);
}

TEST_F(HubOffersTest, TheMoreGamesButtonAsksForTheViewOnEveryTap)
{
    MainLayer* hub = showHub();
    // Without a host saying more games may show, the button is off.
    MenuItem* moreGames = itemWithPicture(hub->getSecondMenu(), "M_moregame_effect-hd.png");
    ASSERT_NE(moreGames, nullptr);
    EXPECT_FALSE(moreGames->isVisible());
    EXPECT_FALSE(moreGames->isEnabled());
    // The handler is called directly because the button is hidden and disabled here. Two calls
    // must give two requests, so a guard that lets the view open just once would fail this test.
    hub->moregameClicked(nullptr);
    hub->moregameClicked(nullptr);
    EXPECT_EQ(logs().count("showNewMoreGames"), 2u);
}

TEST_F(HubOffersTest, TheStatementButtonFollowsTheHostSwitchAndTheShareMirror)
{
    struct Case {
        const char* name;
        bool statementOn;
        bool mirror;
        bool shown;
        size_t items;
    };
    // The sample pack holds "tongyongkuang.png".
    const Case cases[] = {
        {"mirror on, switch off", false, true, false, 4},
        {"mirror on, switch on", true, true, true, 4},
        {"mirror off: the packaged picture decides", false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set before showHub(), since each row judges a freshly built settings
        // menu.
        AdManager::getInstance()->setStatementOn(c.statementOn);
        GameConfigs::getInstance()->setWechatOn(c.mirror);
        MainLayer* hub = showHub();
        MenuItem* statement = itemWithPicture(hub->getSettingsMenu(), "M_statement-hd.png");
        ASSERT_NE(statement, nullptr);
        EXPECT_EQ(statement->isVisible(), c.shown);
        EXPECT_EQ(statement->isEnabled(), c.shown);
        // The count includes hidden items: in the first row the menu has 4 children although the
        // statement button is not shown. With the mirror off there are 3, and the button shows
        // even with the host switch off.
        EXPECT_EQ(hub->getSettingsMenu()->getChildren()->count(), c.items);
    }
    // GameConfigs is shared by the whole process, so the mirror is switched off again for whatever
    // runs next.
    GameConfigs::getInstance()->setWechatOn(false);
}

TEST_F(HubOffersTest, TheCameraSavesTheHubWithoutItsMenusAndCountsThePicture)
{
    RecordingBackend backend;
    // The director is given the address of a local object, so it must be taken back before this
    // function ends.
    Director::getInstance()->setRenderBackend(&backend);
    // The mirror needs to be on just while showHub() fills the settings menu; the camera item is
    // still found after it is switched off.
    GameConfigs::getInstance()->setWechatOn(true);
    MainLayer* hub = showHub();
    GameConfigs::getInstance()->setWechatOn(false);
    MenuItem* camera = itemWithPicture(hub->getSettingsMenu(), "M_xiangji-hd.png");
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->isVisible()) << "the button is never shown";
    Node* menus = hub->getChildByTag(MainLayer::kMenuLayerTag);
    // The camera is judged by the difference, so the test does not depend on the count the game
    // state starts with.
    int countBefore = dic()->screenshotCount;
    backend.watched = menus;

    // Its handler is the camera.
    camera->setEnabled(true);
    // Going through the item, and not calling cameraClicked() directly, checks the wiring of the
    // button as well.
    camera->activate();

    EXPECT_EQ(backend.savedTo, tempDir().file("screenshot.jpg"));
    EXPECT_TRUE(backend.jpeg);
    EXPECT_TRUE(contains(backend.rendered, hub));
    EXPECT_FALSE(backend.watchedShown) << "the menus are hidden while the hub is drawn";
    EXPECT_TRUE(menus->isVisible()) << "the menus come back after the picture";
    EXPECT_EQ(effectCount("camera_click.wav"), 1);
    bool flashed = false;
    // Looks through all sprites under the hub, because the flash can be recognised just by its
    // picture.
    for (Sprite* sprite : test::findAll<Sprite>(hub)) flashed |= test::pictureOf(sprite) == "flash-hd.png";
    EXPECT_TRUE(flashed);
    EXPECT_EQ(dic()->screenshotCount, countBefore + 1);
    // Drops the UserDefault instance so that the next read has to come from storage. The default
    // of -1 can never equal countBefore + 1 for a count of 0 or more, so an unsaved value fails.
    UserDefault::purge();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ov_qd_sts", -1), countBefore + 1) << "saved";
    Director::getInstance()->setRenderBackend(nullptr);
}

TEST_F(HubOffersTest, APictureThatCouldNotBeSavedIsNotCounted)
{
    MainLayer* hub = showHub();
    int countBefore = dic()->screenshotCount;
    // RecordingBackend is not installed in this test, so the save fails and the handler has to
    // leave the count alone.
    hub->cameraClicked(nullptr);
    EXPECT_EQ(dic()->screenshotCount, countBefore);
    EXPECT_TRUE(logs().contains("the screenshot was not saved"));
}

TEST_F(HubOffersTest, TheSecondGarmentCardShowsTheSecondStoredGarment)
{
    MainLayer* hub = showHub();
    // The first call comes while no second garment is stored and must open nothing; the same call
    // after the id is set opens the card, so the stored id makes the difference.
    hub->showGiftClothesTips2(0);
    EXPECT_EQ(test::find<DescriptionLayer>(hub), nullptr) << "no second garment stored";
    hub->setSecondRewardGarmentId("2116");
    hub->showGiftClothesTips2(0);
    DescriptionLayer* card = test::find<DescriptionLayer>(hub);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGarmentId(), "2116");
    EXPECT_EQ(card->getZOrder(), 20);
}

TEST_F(HubOffersTest, TheBigRevealOpensThirtyCardsOfSaleableGarmentsAndGrantsNothing)
{
    MainLayer* hub = showHub();
    // Copied into a set before the reveal, so each card's id can be looked up in the stock as it
    // was beforehand.
    std::set<std::string> saleable;
    for (Ref* id : *dic()->saleClothes) saleable.insert(static_cast<String*>(id)->getString());
    unsigned owned = ownedCount();
    hub->bigLottery();
    std::vector<DescriptionLayer*> cards = test::findAll<DescriptionLayer>(hub);
    // An assertion, because the loop below would pass without checking anything if no card had
    // opened. The cards' ids are not compared with each other, so repeats are allowed.
    ASSERT_EQ(cards.size(), 30u);
    for (DescriptionLayer* card : cards) EXPECT_EQ(saleable.count(card->getGarmentId()), 1u) << card->getGarmentId();
    EXPECT_EQ(ownedCount(), owned);
    // Closing a revealed card hands out nothing.
    tap(frame(320, 480));
    advance(1);
    // An empty id means that closing the card did not start the video reward, which is what fills
    // this field in getVideoRewards().
    EXPECT_TRUE(hub->getRewardGarmentId().empty());
}

TEST_F(HubOffersTest, AVideoFinishedAfterTheHubIsGoneReachesNoHub)
{
    showHub();
    // Confirms that the hub had registered itself; otherwise the null receiver expected below
    // would prove nothing.
    ASSERT_EQ(dic()->videoMainLayer, hub_);
    runScene(Scene::create());
    // Gives the director frames in which to replace the scene and release the hub. From here on
    // hub_ may point to a destroyed object, so the test asks runningHub() and does not touch hub_.
    frames(2);
    ASSERT_EQ(runningHub(), nullptr);
    EXPECT_EQ(dic()->videoMainLayer, nullptr);
    // Runs with a null receiver: the callback has to cope with that and still store the start of
    // the cool-down.
    dic()->videoCallBack(1);
    EXPECT_NE(UserDefault::getInstance()->getStringForKey("main_time", "0"), "0") << "the timer still restarts";
}
