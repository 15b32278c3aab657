// The wardrobe shop page: pages and their label, what each slot shows, the
// page slide and the hanger swing, and the buy flow with its three boards.
#include <filesystem>
#include <string>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Dressup/ClothesAction.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/NoSacle.h"
#include "Platform/AdManager.h"
#include "Widgets/CoinsBar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/EditBox.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/wardrobe/WardrobeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// The part that the tests here stock and open. Its number itself does not matter to them, only
// that stocking and opening use the same one.
const int kDressPart = 1;

// Records the "newClothes" notifications: the garment ids each carried.
class NewsRecorder : public Ref {
public:
    // The recorder hears only what is posted after it is built, so a test declares it before the
    // purchase.
    NewsRecorder()
    {
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NewsRecorder::got), "newClothes",
                                                      nullptr);
    }
    // The recorder lives on the test's stack, so it must leave the notification centre before it
    // is destroyed, or a later post would call a dead object.
    ~NewsRecorder() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // Expects a Dictionary whose "fileName" entry is an Array of String ids. Anything else is
    // recorded as an empty list, so the number of posts stays right even when the payload is not
    // as expected.
    void got(Ref* object)
    {
        std::vector<std::string> ids;
        auto* news = dynamic_cast<Dictionary*>(object);
        auto* list = news ? dynamic_cast<Array*>(news->objectForKey("fileName")) : nullptr;
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            ids.push_back(static_cast<String*>(list->objectAtIndex(i))->getString());
        }
        posts.push_back(ids);
    }

    std::vector<std::vector<std::string>> posts;
};

std::string text(int id) { return StringManager::getInstance()->getString(id); }

DicManager* dic() { return DicManager::shareDicManager(); }

// The page label is the child with tag 2; tag 1 is the coins label. A missing label gives a text
// that matches no expectation, so the comparison fails readably instead of crashing.
std::string pageLabel(ClothespressLayer* shop)
{
    auto* label = dynamic_cast<Label*>(shop->getChildByTag(2));
    return label ? label->getString() : "<no label>";
}

}  // namespace

// Most tests stock the dress part, open its page and then act through taps and swipes, so touch
// order and locks are exercised as in play. Coins, ownership and popupLock live in the shared
// DicManager and not in the page, which is why the tests check them there after a board or the
// page has gone.
class ShopPageTest : public WardrobeTest {
protected:
    // The buttons of the purchase confirmation, and the page's back button.
    static Point yesButton() { return frame(300 - 60, 508 + 35); }
    static Point noButton() { return frame(481 - 60, 508 + 35); }
    static Point backButton() { return frame(14 + 55, 835 + 55); }
    // A point on no board, hanger or button.
    static Point emptySpot() { return frame(400, 900); }
    // Dragging 300 units to the left turns to the next page, and the opposite drag turns back.
    void swipeLeft() { swipe(frame(500, 480), frame(200, 480)); }
    void swipeRight() { swipe(frame(200, 480), frame(500, 480)); }

    // The stock has to be in place before the page opens, because the page fills its slots from
    // it. Callers check the result for null before using it.
    ClothespressLayer* openDresses(int count)
    {
        stockPart(kDressPart, dresses(count));
        return openShop(kDressPart);
    }
    // Null when no confirmation is up, so it serves both to find the board and to show that it has
    // closed.
    static ClothesAction* confirmation(ClothespressLayer* shop) { return test::find<ClothesAction>(shop); }
};

TEST_F(ShopPageTest, PagesAndTheirLabelFollowTheNumberOfGarments)
{
    struct Case {
        int garments;
        int pages;
        const char* label;
    };
    // The page count is the number of garments divided by twelve, rounded up: 12 still fit on one
    // page, 13 need two and 25 need three. An empty part has 0 pages although the label still
    // names page 1, hence "1/0".
    const Case cases[] = {{0, 0, "1/0"}, {1, 1, "1/1"}, {12, 1, "1/1"}, {13, 2, "1/2"}, {25, 3, "1/3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garments);
        stockPart(kDressPart, dresses(c.garments));
        // The page is built without a scene, so the loading and the label are called by hand here.
        ClothespressLayer* shop = ClothespressLayer::create();
        shop->loadClothes(kDressPart);
        shop->refreshPageLabel();
        EXPECT_EQ(shop->getPages(), c.pages);
        EXPECT_EQ(pageLabel(shop), c.label);
        EXPECT_EQ(shop->getTag(), 995);
    }
}

TEST_F(ShopPageTest, ThirteenGarmentsGiveTwoPagesAndSwipesStopAtTheEnds)
{
    ClothespressLayer* shop = openDresses(13);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(pageLabel(shop), "1/2");

    // Already on page 1, so the swipe must start neither a slide nor its sound.
    swipeRight();
    EXPECT_EQ(shop->getPage(), 1);
    EXPECT_FALSE(shop->isSliding());
    EXPECT_EQ(effectCount("yichuhuadong.wav"), 0);

    swipeLeft();
    // The page number and the label change as soon as the swipe ends, while the slide is still
    // running.
    EXPECT_EQ(shop->getPage(), 2);
    EXPECT_EQ(pageLabel(shop), "2/2");
    EXPECT_TRUE(shop->isSliding());
    EXPECT_EQ(effectCount("yichuhuadong.wav"), 1);
    // Long enough for the slide to finish; until it has, further touches are ignored.
    advance(0.6);
    EXPECT_FALSE(shop->isSliding());
    // Page 2 holds the dearest garment alone; the other hangers hang empty.
    EXPECT_TRUE(shop->getIcon(0)->isVisible());
    // Prices rise by 10 from 100, so the thirteenth garment costs 100 + 12 * 10 = 220.
    EXPECT_EQ(shop->getPriceLabel(0)->getString(), "220");
    for (int slot = 1; slot < ClothespressLayer::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(shop->getIcon(slot)->isVisible());
        EXPECT_FALSE(shop->getPriceLabel(slot)->isVisible());
        EXPECT_FALSE(shop->getQuestionMark(slot)->isVisible());
        EXPECT_TRUE(shop->getHanger(slot)->isVisible());
    }

    swipeLeft();
    EXPECT_EQ(shop->getPage(), 2);
    EXPECT_EQ(effectCount("yichuhuadong.wav"), 1);

    swipeRight();
    EXPECT_EQ(shop->getPage(), 1);
    EXPECT_EQ(pageLabel(shop), "1/2");
    advance(0.6);
    // Slot 11 is the last on page 1 and holds the twelfth garment, 100 + 11 * 10 = 210. Having a
    // price again shows that the slots emptied by page 2 were refilled.
    EXPECT_EQ(shop->getPriceLabel(11)->getString(), "210");
}

TEST_F(ShopPageTest, AnEmptyPartHasNoPagesAndNoSwipeChangesThePage)
{
    ClothespressLayer* shop = openDresses(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(pageLabel(shop), "1/0");
    swipeLeft();
    swipeRight();
    // The current page stays 1 even with 0 pages; it never drops to 0.
    EXPECT_EQ(shop->getPage(), 1);
    EXPECT_EQ(effectCount("yichuhuadong.wav"), 0);
    for (int slot = 0; slot < ClothespressLayer::kSlots; ++slot) EXPECT_FALSE(shop->getIcon(slot)->isVisible());
}

TEST_F(ShopPageTest, SlotsShowTheCheapestFirstWithPriceOwnershipAndNewBadge)
{
    // Stocked out of price order on purpose, with the dearest third. The third field marks a
    // garment as new, and 2904 is both new and owned, so it shows that ownership takes the badge
    // away.
    stockPart(kDressPart, {{"2903", "300"}, {"2901", "100", true}, {"2902", "9999999"}, {"2904", "200", true}});
    dic()->setClotheBuyed("2904");
    ClothespressLayer* shop = openShop(kDressPart);
    ASSERT_NE(shop, nullptr);

    struct Expected {
        const char* id;
        std::string price;
        bool questionMark;
        bool badge;
    };
    const Expected slots[] = {
        {"2901", "100", true, true},           // not owned, marked new
        {"2904", text(8), false, false},       // owned: no mark, no badge
        {"2903", "300", true, false},          // not owned
        {"2902", text(7), true, false},        // not for sale
    };
    Array* list = shop->getGarmentList();
    // Must hold before the loop, which reads the list at indices 0 to 3.
    ASSERT_EQ(list->count(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(static_cast<String*>(list->objectAtIndex(slot))->getString(), slots[slot].id);
        EXPECT_TRUE(shop->getIcon(slot)->isVisible());
        EXPECT_EQ(shop->getPriceLabel(slot)->getString(), slots[slot].price);
        EXPECT_EQ(shop->getQuestionMark(slot)->isVisible(), slots[slot].questionMark);
        EXPECT_EQ(shop->getNewBadge(slot)->isVisible(), slots[slot].badge);
    }
    // Slot 4 is the first one past the end of the list.
    EXPECT_FALSE(shop->getIcon(4)->isVisible());
    EXPECT_FALSE(shop->getNewBadge(4)->isVisible());
}

TEST_F(ShopPageTest, AnIconFromTheSheetOrAFileOrNone)
{
    // The sample sheet holds the catalogue's own garments.
    ClothespressLayer* shop = openShop(kDressPart);
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->getIcon(0)->getTexture(), nullptr);
    EXPECT_GT(shop->getIcon(0)->getContentSize().width, 0);

    // A made-up garment with a picture file of the frame's name, and one
    // with neither a frame nor a file.
    std::filesystem::copy_file(FileUtils::getInstance()->fullPathForFilename("wenhao-hd.png"),
                               tempDir().file("icon2901.png"));
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    // Put in front of the other search paths, so that the picture copied into the temporary
    // directory is found by its bare name.
    paths.insert(paths.begin(), tempDir().path());
    FileUtils::getInstance()->setSearchPaths(paths);
    stockPart(kDressPart, dresses(2));
    // Loads the new stock into the page that is already open, so the icons set from the sheet have
    // to be replaced.
    shop->loadClothes(kDressPart);
    ASSERT_NE(shop->getIcon(0)->getTexture(), nullptr);
    EXPECT_EQ(test::pictureOf(shop->getIcon(0)), "icon2901.png");
    EXPECT_GT(shop->getIcon(0)->getContentSize().width, 0);
    EXPECT_TRUE(shop->getIcon(1)->isVisible());
    // The slot still counts as filled, but no picture may be left from the garments shown before.
    EXPECT_EQ(shop->getIcon(1)->getTexture(), nullptr);
    EXPECT_EQ(shop->getIcon(1)->getContentSize().width, 0);
}

TEST_F(ShopPageTest, AnExchangeCodeTypedIntoABoxOnThePageIsSent)
{
    Orvex::getInstance()->initialize(OrvexCallback::getInstance(), true);
    ClothespressLayer* shop = openDresses(3);
    ASSERT_NE(shop, nullptr);
    // Nobody is logged in, so the service refuses every code. This line in the log is therefore
    // the sign that a code got as far as the service.
    const std::string sent = "exchange failed: Please login first!";
    shop->DuiHuan(nullptr);
    EXPECT_EQ(logs().count(sent), 0u) << "no box, no code";

    EditBox* box = EditBox::create(Size(300, 80), Scale9Sprite::create());
    box->setDelegate(shop);
    shop->addChild(box);
    frames(1);
    shop->DuiHuan(nullptr);
    EXPECT_EQ(logs().count(sent), 0u) << "an empty box sends nothing";

    // Typing into it, returning, and the code goes to the service; the page
    // itself takes no notice of the typing.
    ASSERT_TRUE(box->beginEditing());
    box->insertText("AB12", 4);
    // The line break ends the entry and does not become part of the text, as the next check shows.
    box->insertText("\n", 1);
    EXPECT_EQ(box->getText(), "AB12");
    // Typing must not be taken for an open board, since that would block the hangers and set the
    // shared lock.
    EXPECT_FALSE(shop->isBoardOpen());
    EXPECT_FALSE(dic()->popupLock);
    shop->DuiHuan(nullptr);
    EXPECT_EQ(logs().count(sent), 1u);
    Orvex::getInstance()->finalize();
}

TEST_F(ShopPageTest, JustEnoughCoinsBuyTheGarmentAndAnnounceThePartsList)
{
    NewsRecorder news;
    // Exactly the price of the first garment: having as many coins as it costs is enough. The next
    // test covers the other side, with 99.
    setCoins(100);
    ClothespressLayer* shop = openDresses(3);
    ASSERT_NE(shop, nullptr);

    tap(hangerCentre(0));
    ClothesAction* board = confirmation(shop);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(shop->isBoardOpen());
    // The board is tracked twice, by the page's own flag and by the lock in DicManager. Both must
    // be set while it shows and both cleared by the answer.
    EXPECT_TRUE(dic()->popupLock);
    EXPECT_TRUE(logs().contains("clothePrice------------------->100"));

    tap(yesButton());
    frames(1);
    EXPECT_EQ(confirmation(shop), nullptr);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(dic()->hasClotheBuyed("2901"));
    EXPECT_FALSE(shop->getQuestionMark(0)->isVisible());
    // The slot is redrawn at once: the owned text replaces the price without the page being loaded
    // again.
    EXPECT_EQ(shop->getPriceLabel(0)->getString(), text(8));
    EXPECT_FALSE(shop->isBoardOpen());
    EXPECT_FALSE(dic()->popupLock);
    EXPECT_EQ(effectCount("jinbi.wav"), 1);
    ASSERT_EQ(news.posts.size(), 1u);
    // The announcement carries every garment of the part in page order, not just the one that was
    // bought.
    EXPECT_EQ(news.posts[0], (std::vector<std::string>{"2901", "2902", "2903"}));
    auto* coinsLabel = dynamic_cast<Label*>(shop->getChildByTag(1));
    ASSERT_NE(coinsLabel, nullptr);
    // The visible coins label has to follow the purchase too, from 100 down to 0.
    EXPECT_EQ(coinsLabel->getString(), "0");
}

TEST_F(ShopPageTest, TooFewCoinsSwingTheHangerAndOpenNothing)
{
    setCoins(99);
    ClothespressLayer* shop = openDresses(3);
    ASSERT_NE(shop, nullptr);
    tap(hangerCentre(0));
    EXPECT_EQ(confirmation(shop), nullptr);
    EXPECT_FALSE(shop->isBoardOpen());
    EXPECT_FALSE(dic()->popupLock);
    EXPECT_EQ(effectCount("yichuanjian.wav"), 1);
    // Only the tapped hanger swings: left, middle, right, middle.
    const char* const swing[] = {"W_yijiayuan_zuo-hd.png", "W_yijiayuan_zhong-hd.png", "W_yijiayuan_you-hd.png",
                                 "W_yijiayuan_zhong-hd.png"};
    // Here each picture lasts 0.2 s. With this 0.1 s head start the samples fall at 0.3, 0.5, 0.7
    // and 0.9 s, in the middle of each picture.
    advance(0.1);
    for (const char* picture : swing) {
        advance(0.2);
        EXPECT_EQ(hangerPicture(shop->getHanger(0)), picture);
        EXPECT_EQ(hangerPicture(shop->getHanger(1)), "W_yijiayuan_zhong-hd.png");
    }
}

TEST_F(ShopPageTest, AnEmptyHangerSwingsAndOpensNothing)
{
    // Plenty of coins, so that nothing opening can only be put down to the empty hanger.
    setCoins(1000);
    ClothespressLayer* shop = openDresses(2);
    ASSERT_NE(shop, nullptr);
    // Two garments fill slots 0 and 1, so slot 5 has a hanger but no garment behind it.
    tap(hangerCentre(5));
    advance(0.3);
    EXPECT_EQ(hangerPicture(shop->getHanger(5)), "W_yijiayuan_zuo-hd.png");
    EXPECT_EQ(effectCount("yichuanjian.wav"), 1);
    EXPECT_FALSE(shop->isBoardOpen());
    EXPECT_FALSE(dic()->popupLock);
    EXPECT_EQ(confirmation(shop), nullptr);
    EXPECT_EQ(test::find<DescriptionLayer>(shop), nullptr);
    EXPECT_EQ(test::find<NoSacle>(shop), nullptr);
}

// The price is checked once when the hanger is tapped and once more on yes, because the coins can
// change while the board is up. With 50 coins against a price of 100, yes must close the board and
// leave the 50 untouched.
TEST_F(ShopPageTest, TheConfirmationChecksTheCoinsAgainAndNoBuysNothing)
{
    struct Case {
        const char* name;
        int coinsAtAnswer;
        bool yes;
    };
    const Case cases[] = {{"yes after the coins fell below the price", 50, true}, {"no", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(100);
        ClothespressLayer* shop = openDresses(3);
        ASSERT_NE(shop, nullptr);
        tap(hangerCentre(0));
        ASSERT_NE(confirmation(shop), nullptr);
        // Changed behind the open board, after the first check has passed with 100 coins.
        setCoins(c.coinsAtAnswer);
        tap(c.yes ? yesButton() : noButton());
        frames(1);
        EXPECT_EQ(confirmation(shop), nullptr);
        EXPECT_EQ(coins(), c.coinsAtAnswer);
        EXPECT_FALSE(dic()->hasClotheBuyed("2901"));
        EXPECT_TRUE(shop->getQuestionMark(0)->isVisible());
        EXPECT_FALSE(shop->isBoardOpen());
        EXPECT_FALSE(dic()->popupLock);
        // Takes this round's page off the stack so that the next round opens its own on the same
        // base scene.
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(ShopPageTest, WhileTheConfirmationShowsOtherTapsDoNothingButBackStillPops)
{
    setCoins(1000);
    // Set before the page opens, so that the log check further down depends on the tap being
    // blocked and not on this setting being absent.
    AdManager::getInstance()->onInitialized("JFQ=YM");
    // Two pages, so that a swipe that reached the page would turn it.
    ClothespressLayer* shop = openDresses(13);
    ASSERT_NE(shop, nullptr);
    tap(hangerCentre(0));
    ASSERT_NE(confirmation(shop), nullptr);

    tap(hangerCentre(1));
    swipeLeft();
    advance(0.6);
    tap(Point(1100, 1880));  // the coin counter's button
    EXPECT_FALSE(logs().contains("showYMWall"));
    // Calls the handler directly, past the touch handling that the board blocks, so it is the page
    // itself that must refuse a second board.
    shop->buyClothes(shop->getHanger(2));
    EXPECT_EQ(test::findAll<ClothesAction>(shop).size(), 1u);
    // The one sound belongs to the tap that opened the board; the blocked tap and the direct call
    // add none.
    EXPECT_EQ(effectCount("yichuanjian.wav"), 1);
    EXPECT_EQ(shop->getPage(), 1);

    tap(backButton());
    frames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), base_);
    // The lock belongs to the shared DicManager and would outlive the page, so leaving with the
    // board still open has to release it.
    EXPECT_FALSE(dic()->popupLock);
    EXPECT_EQ(effectCount("anjianyin.wav"), 1);
    EXPECT_FALSE(dic()->hasClotheBuyed("2901"));
}

// Neither garment can be bought, so although 1000 coins would cover the first one's price, the tap
// must lead to a board without a purchase. A tap anywhere off the hangers and buttons closes
// either board and clears both the page's flag and the shared lock.
TEST_F(ShopPageTest, OwnedAndNotForSaleGarmentsOpenTheirBoardsUntilClosed)
{
    struct Case {
        const char* name;
        Garment garment;
        bool owned;
        bool card;  // the garment card; else the not-for-sale notice
    };
    const Case cases[] = {{"owned", {"2901", "100"}, true, true}, {"not for sale", {"2902", "9999999"}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stockPart(kDressPart, {c.garment});
        if (c.owned) dic()->setClotheBuyed(c.garment.id.c_str());
        setCoins(1000);
        ClothespressLayer* shop = openShop(kDressPart);
        ASSERT_NE(shop, nullptr);
        tap(hangerCentre(0));
        // Both results are cast to Node because the two branches of the conditional need a common
        // type.
        Node* board = c.card ? static_cast<Node*>(test::find<DescriptionLayer>(shop))
                             : static_cast<Node*>(test::find<NoSacle>(shop));
        ASSERT_NE(board, nullptr);
        // The same z-order at which the not-enough-coins board is added to a shop page.
        EXPECT_EQ(board->getZOrder(), 6);
        EXPECT_EQ(confirmation(shop), nullptr);
        EXPECT_TRUE(shop->isBoardOpen());
        EXPECT_TRUE(dic()->popupLock);

        tap(emptySpot());
        frames(1);
        EXPECT_EQ(test::find<DescriptionLayer>(shop), nullptr);
        EXPECT_EQ(test::find<NoSacle>(shop), nullptr);
        EXPECT_FALSE(shop->isBoardOpen());
        EXPECT_FALSE(dic()->popupLock);
        EXPECT_EQ(coins(), 1000);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(ShopPageTest, AGarmentWithoutAPriceOpensNothing)
{
    setCoins(1000);
    ClothespressLayer* shop = openDresses(1);
    ASSERT_NE(shop, nullptr);
    auto* record = dynamic_cast<Dictionary*>(dic()->getFileDicByFileName("2901"));
    ASSERT_NE(record, nullptr);
    // The price is removed from the shared record after the page has opened, so the tap has to
    // look it up again and cope with finding none.
    record->removeObjectForKey("price");
    tap(hangerCentre(0));
    EXPECT_FALSE(shop->isBoardOpen());
    EXPECT_FALSE(dic()->popupLock);
    EXPECT_TRUE(logs().contains("garment 2901 has no price"));
}

TEST_F(ShopPageTest, TheSlideDrawsTheOldPageOnceAndSlidesItOutAsTheNewOneComesIn)
{
    ClothespressLayer* shop = openDresses(13);
    ASSERT_NE(shop, nullptr);
    Sprite* snapshot = shop->getSnapshot();
    Sprite* container = shop->getPageContainer();
    // There is no picture of a page until the first slide needs one.
    EXPECT_EQ(snapshot->getTexture(), nullptr);

    swipeLeft();
    ASSERT_NE(snapshot->getTexture(), nullptr);
    EXPECT_EQ(snapshot->getContentSize().width, 640);
    EXPECT_EQ(snapshot->getContentSize().height, 960);
    // A texture that has been drawn into holds its rows bottom up, so the sprite must be flipped
    // to show the old page upright.
    EXPECT_TRUE(snapshot->isFlipY());
    // The new page starts about one page width, 640, to the right. The looser bound leaves room
    // for the slide having already moved a little.
    EXPECT_GT(container->getPosition().x, 600);
    advance(0.6);
    EXPECT_FLOAT_EQ(container->getPosition().x, 0);
    // The old page ends exactly one width to the left, fully out of view, when the new one has
    // arrived at 0.
    EXPECT_FLOAT_EQ(snapshot->getPosition().x, -640);
    EXPECT_FLOAT_EQ(snapshot->getPosition().y, 960);

    // Back to page 1: the new page comes in from the left.
    swipeRight();
    // The mirror image of the first slide: the new page starts near -640 and the old one leaves
    // towards +640.
    EXPECT_LT(container->getPosition().x, -600);
    // The snapshot is reused, so it must be brought back from the -640 where the last slide left
    // it before it moves again.
    EXPECT_NEAR(snapshot->getPosition().x, 0, 20);
    advance(0.6);
    EXPECT_FLOAT_EQ(container->getPosition().x, 0);
    EXPECT_FLOAT_EQ(snapshot->getPosition().x, 640);
}

TEST_F(ShopPageTest, AfterASlideAllTwelveHangersSwingOnce)
{
    ClothespressLayer* shop = openDresses(13);
    ASSERT_NE(shop, nullptr);
    swipeLeft();
    advance(0.6);
    const char* const swing[] = {"W_yijiayuan_zuo-hd.png", "W_yijiayuan_zhong-hd.png", "W_yijiayuan_you-hd.png",
                                 "W_yijiayuan_zhong-hd.png"};
    for (const char* picture : swing) {
        advance(0.2);
        for (int slot = 0; slot < ClothespressLayer::kSlots; ++slot) {
            // Page 2 holds a single garment, so eleven of these hangers are empty and swing all
            // the same.
            EXPECT_EQ(hangerPicture(shop->getHanger(slot)), picture) << "slot " << slot;
        }
    }
}

TEST_F(ShopPageTest, ATouchThatEndsDuringASlideIsIgnored)
{
    setCoins(1000);
    // Three pages, so that a second swipe that was not ignored would show up as page 3.
    ClothespressLayer* shop = openDresses(25);
    ASSERT_NE(shop, nullptr);
    swipeLeft();
    ASSERT_TRUE(shop->isSliding());
    swipeLeft();
    tap(hangerCentre(0));
    EXPECT_EQ(shop->getPage(), 2);
    EXPECT_EQ(confirmation(shop), nullptr);
    // The tap is dropped altogether, without even the hanger's sound or swing.
    EXPECT_EQ(effectCount("yichuanjian.wav"), 0);
    advance(0.6);
    // The same swipe works once the slide is over, so the touches were ignored for that time only.
    swipeLeft();
    EXPECT_EQ(shop->getPage(), 3);
}

TEST_F(ShopPageTest, AShortDragOnAHangerIsATap)
{
    setCoins(1000);
    ClothespressLayer* shop = openDresses(13);
    ASSERT_NE(shop, nullptr);
    Point start = hangerCentre(0);
    // A drag of 29 units still counts as a tap. The open confirmation is the telling sign, since a
    // drag to the right on page 1 has no earlier page to turn to.
    swipe(start, Point(start.x + 29, start.y));
    EXPECT_EQ(shop->getPage(), 1);
    EXPECT_NE(confirmation(shop), nullptr);
}

TEST_F(ShopPageTest, TheHitTestFindsHangersAndTheBackButton)
{
    // An empty part will do, because the hit test goes by where the hangers are and not by whether
    // they hold a garment.
    ClothespressLayer* shop = openDresses(0);
    ASSERT_NE(shop, nullptr);
    struct Case {
        Point at;
        int hit;
    };
    const Case cases[] = {
        {hangerCentre(0), 0},
        {hangerCentre(7), 7},
        {hangerCentre(11), 11},
        {frame(12, 73), 0},     // just inside the first hanger's top-left corner
        {backButton(), -1},
    };
    for (const Case& c : cases) {
        Touch touch(0, c.at, Point());
        EXPECT_EQ(shop->touchInItem(&touch), c.hit) << c.at.x << "," << c.at.y;
    }
    // Elsewhere: a negative answer that is not the back button's.
    Touch elsewhere(0, emptySpot(), Point());
    // The answer is a slot from 0 to 11, -1 for the back button, or something below -1 for
    // neither, so callers must not treat every negative answer as the back button.
    EXPECT_LT(shop->touchInItem(&elsewhere), -1);
}

TEST_F(ShopPageTest, EnteringRaisesTheBackMenuAndShowsTheCoins)
{
    setCoins(345);
    ClothespressLayer* shop = openDresses(3);
    ASSERT_NE(shop, nullptr);
    // Lower numbers are asked first, so this places the back menu ahead of menus with ordinary
    // priorities.
    EXPECT_EQ(shop->getButtonMenu()->getHandlerPriority(), -228);
    auto* coinsLabel = dynamic_cast<Label*>(shop->getChildByTag(1));
    ASSERT_NE(coinsLabel, nullptr);
    EXPECT_EQ(coinsLabel->getString(), "345");
    EXPECT_TRUE(coinsLabel->isVisible());
    EXPECT_EQ(dic()->coinsBar->getParent(), shop);
    setCoins(12);
    // The label is expected to be right as soon as the notification returns, without waiting for a
    // frame.
    NotificationCenter::getInstance()->postNotification("addMoney");
    EXPECT_EQ(coinsLabel->getString(), "12");
}
