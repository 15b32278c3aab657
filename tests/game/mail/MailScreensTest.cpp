// The mail list (paging, rows, notice row, back) and the mail reader (its
// one-time gift and the removal of the mail read).
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Mail/MailInfoLayer.h"
#include "Mail/MailLayer.h"
#include "Mail/MailMenu.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "tests/game/mail/MailTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Tops of the four mail rows in frame units, counted down from the top.
const float kRowTops[] = {202, 331, 461, 591};

DicManager* dic()
{
    return DicManager::shareDicManager();
}

// The middle of mail row i and of the notice row, the back button's middle.
std::string repeat(const std::string& text, int times)
{
    // Whole copies are appended, so a multi-byte character in the text stays intact. Zero times
    // gives an empty string.
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

Point rowCentre(int i)
{
    // Converts frame units to screen points: x is doubled, y is scaled by 1.84 and flipped on a
    // height of 1920. Row 0 gives (640, 1920 - 262 * 1.84) = (640, 1437.92). The index is not
    // checked and must be 0 to 3.
    return Point(320 * 2, 1920 - (kRowTops[i] + 60) * 1.84f);
}
// Works out at y = 1675.28, which is above the first mail row.
const Point kNoticeRow(320 * 2, 1920 - 133 * 1.84f);
const Point kBackButton(69 * 2, 1920 - 890 * 1.84f);

}  // namespace

class MailScreensTest : public MailTest {
protected:
    MailLayer* showMailList()
    {
        // The scene has to settle first, because the list is then searched for in the running
        // scene. The pointer returned is null if no list is found there.
        pushAndSettle(MailLayer::scene());
        return test::find<MailLayer>(running());
    }

    std::string pageLabel(MailLayer* list)
    {
        // The list holds other labels too, such as the row titles, so the page label is recognised
        // by its font. If there is none, the empty string makes the caller's comparison fail.
        for (Label* label : test::findAll<Label>(list)) {
            if (label->getFontName() == "Constantia") return label->getString();
        }
        return "";
    }

    int visibleRows(MailLayer* list)
    {
        // Rows without a mail are hidden and still exist, so visibility is counted and not the
        // number of row nodes.
        int shown = 0;
        for (int i = 0; i < MailLayer::kRowsPerPage; ++i) shown += list->getMailRow(i)->isVisible() ? 1 : 0;
        return shown;
    }

    // The finger travels 300 frame units sideways at one height. Swiping left moves on to the next
    // page, swiping right to the one before.
    void swipeLeft() { swipe(frame(500, 700), frame(200, 700)); }
    void swipeRight() { swipe(frame(200, 700), frame(500, 700)); }
};

TEST_F(MailScreensTest, AnEmptyListShowsOnePageAndNoRows)
{
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pageLabel(list), "1/1");
    EXPECT_EQ(visibleRows(list), 0);
    // Indices just below and just above the valid range give null, so a caller may ask without
    // checking the range first.
    EXPECT_EQ(list->getMailRow(-1), nullptr);
    EXPECT_EQ(list->getMailRow(MailLayer::kRowsPerPage), nullptr);
    // The hidden rows are still there, so their places are tapped to show that they neither ask
    // for a mail nor change the scene.
    for (int i = 0; i < MailLayer::kRowsPerPage; ++i) tap(rowCentre(i));
    EXPECT_EQ(requests("getMail"), 0u);
    EXPECT_EQ(running(), list->getParent());
}

TEST_F(MailScreensTest, SwipesTurnThePagesAndWrapAround)
{
    // With four rows to a page, five mails make two pages: four on the first and one on the
    // second.
    giveMails(5);
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pageLabel(list), "1/2");
    EXPECT_EQ(visibleRows(list), 4);

    struct Step {
        bool left;
        const char* label;
        int rows;
        const char* firstTitle;
    };
    // The steps build on each other. The second wraps forward from the last page to the first, and
    // the third wraps backward from the first to the last.
    const Step steps[] = {
        {true, "2/2", 1, "mail 5"},  {true, "1/2", 4, "mail 1"},  {false, "2/2", 1, "mail 5"},
        {false, "1/2", 4, "mail 1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.left ? swipeLeft() : swipeRight();
        EXPECT_EQ(pageLabel(list), step.label);
        EXPECT_EQ(visibleRows(list), step.rows);
        EXPECT_EQ(list->getMailRow(0)->getTitleLabel()->getString(), step.firstTitle);
    }
    EXPECT_TRUE(played("huadongyin.wav"));
    EXPECT_EQ(requests("getMail"), 0u) << "a swipe is no tap";
}

TEST_F(MailScreensTest, LongTitlesAreCutInBytes)
{
    struct Case {
        std::string title;
        std::string shown;
    };
    // The limit is 40 bytes: a title of that length is shown unchanged. A longer one is cut to at
    // most 39 bytes, ending on a whole character, and gets the dots appended.
    const std::string forty(40, 'a');
    std::string twentyAccents;
    // Each of these characters takes two bytes in UTF-8, so twenty of them are exactly 40 bytes
    // and still fit.
    for (int i = 0; i < 20; ++i) twentyAccents += "\xC3\xA9";
    const Case cases[] = {
        {forty, forty},
        {forty + "b", std::string(39, 'a') + " . . ."},
        {twentyAccents, twentyAccents},
        // 41 bytes of two-byte characters: the cut keeps the 19 whole ones
        // within 39 bytes.
        {twentyAccents + "b", twentyAccents.substr(0, 38) + " . . ."},
        // Three-byte characters: 13 of them fill exactly 39 bytes.
        {repeat("\xE4\xB8\xAD", 14), repeat("\xE4\xB8\xAD", 13) + " . . ."},
        {"a" + repeat("\xE4\xB8\xAD", 14), "a" + repeat("\xE4\xB8\xAD", 12) + " . . ."},
        // A four-byte character across the limit is left out whole.
        {std::string(37, 'a') + "\xF0\x9F\x91\x97" + "b", std::string(37, 'a') + " . . ."},
        {"", ""},
    };
    MailMenu* row = MailMenu::spriteWithFile("R_mail_effect-hd.png");
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        row->setTitle(c.title.c_str());
        EXPECT_EQ(row->getTitleLabel()->getString(), c.shown);
    }
    // A null title is taken as an empty one.
    row->setTitle(nullptr);
    EXPECT_EQ(row->getTitleLabel()->getString(), "");
}

TEST_F(MailScreensTest, TappingARowAsksForThatMail)
{
    giveMails(2);
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    // Rows count from 0 and mail ids from 1, so row 1 holds mail "2". The id is kept as a string
    // in the manager.
    tap(rowCentre(1));
    EXPECT_EQ(requests("getMail"), 1u);
    EXPECT_EQ(dic()->viewMailId, "2");
    EXPECT_EQ(list->getMailRow(1)->getMailType(), "system");

    tap(rowCentre(2));
    EXPECT_EQ(requests("getMail"), 1u) << "a hidden row takes no tap";
}

// The priority of the list is tested by putting a menu item exactly over row 0. One tap must reach
// the row and leave the counter at zero.
TEST_F(MailScreensTest, TheListTakesTouchesAheadOfTheScreensMenus)
{
    giveMails(1);
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    // A menu at the menus' priority, registered after the list: at an equal
    // priority it would be asked first.
    struct Counter : Ref {
        void tapped(Ref*) { ++taps; }
        int taps = 0;
    } counter;
    MenuItemImage* item = MenuItemImage::create("R_mail_effect-hd.png", "R_mail_effect-hd.png", &counter,
                                                menu_selector(Counter::tapped));
    item->setPosition(rowCentre(0));
    Menu* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position is measured from the same origin as the
    // tap, so the item lies right under it.
    menu->setPosition(0, 0);
    list->getParent()->addChild(menu, 5);
    frames(1);
    tap(rowCentre(0));
    EXPECT_EQ(requests("getMail"), 1u);
    EXPECT_EQ(counter.taps, 0);
    // The item points to the counter on this function's stack, so the menu is taken out of the
    // scene before the counter goes away.
    menu->removeFromParentAndCleanup(true);
}

TEST_F(MailScreensTest, TheNoticeRowClearsTheRedDotAndTheBackButtonLeaves)
{
    // The flag is set before the list is built, so the dot is already showing when the screen
    // opens.
    dic()->mailTipsState = true;
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    Sprite* redDot = nullptr;
    for (Sprite* sprite : test::findAll<Sprite>(list)) {
        // The sprite is recognised by the picture name in its dump. If several match, the last one
        // is kept.
        if (test::dumpTree(sprite).find("tips.png") != std::string::npos) redDot = sprite;
    }
    ASSERT_NE(redDot, nullptr);
    EXPECT_TRUE(redDot->isVisible());

    tap(kNoticeRow);
    // Both the dot and the manager's flag are checked: hiding the sprite alone would let the dot
    // return the next time the list is built.
    EXPECT_FALSE(redDot->isVisible());
    EXPECT_FALSE(dic()->getMailTipsState());

    tap(kBackButton);
    frames(1);
    EXPECT_EQ(running(), base_);
    EXPECT_TRUE(played("anjianyin.wav"));
}

TEST_F(MailScreensTest, TheReaderPaysItsGiftOnceAndDropsTheMail)
{
    giveMails(5);
    MailLayer* list = showMailList();
    ASSERT_NE(list, nullptr);
    // Mail 5 is alone on the second page, in row 0. Tapping it stores its id, which tells the
    // reader which mail to drop.
    swipeLeft();
    tap(rowCentre(0));
    ASSERT_EQ(dic()->viewMailId, "5");

    const int before = std::stoi(dic()->getMoney());
    // The test opens the reader itself, because without a session the request made by the tap
    // brings no reply.
    pushAndSettle(MailInfoLayer::scene("title", "content", 25));
    MailInfoLayer* reader = test::find<MailInfoLayer>(running());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(std::stoi(dic()->getMoney()), before + 25);
    // The gift is set to zero once it is paid, so nothing is left to pay a second time.
    EXPECT_EQ(reader->getGift(), 0);
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(recordedMessageBoxes()[0].text, "You received 25 coins!");
    EXPECT_EQ(recordedMessageBoxes()[0].title, StringManager::getInstance()->getString(2006));
    EXPECT_TRUE(played("jinbi.wav"));
    EXPECT_EQ(dic()->getMailCount(), 4);

    reader->back(nullptr);
    advance(0.2);
    // The same list object comes back, so it has to refresh its page itself. Dropping mail 5 left
    // four mails, which fill one page.
    EXPECT_EQ(test::find<MailLayer>(running()), list);
    EXPECT_EQ(pageLabel(list), "1/1") << "the emptied page is left for the last one";
    EXPECT_EQ(visibleRows(list), 4);
    EXPECT_EQ(std::stoi(dic()->getMoney()), before + 25);
}

TEST_F(MailScreensTest, TheReadersGiftButtonAndTheCallFlashAreInert)
{
    // This reader is created but not put on screen, so entering has not paid the gift and it is
    // still 25.
    MailInfoLayer* reader = MailInfoLayer::create("title", "content", 25);
    ASSERT_NE(reader, nullptr);
    reader->gift(nullptr);
    EXPECT_EQ(reader->getGift(), 25) << "the gift is paid on entering, not by the button";

    // A call button flashes between its two pictures.
    MailLayer* list = MailLayer::create();
    ASSERT_NE(list, nullptr);
    Sprite* button = Sprite::create("B_calltovatova-hd.png");
    // The dump serves as a record of the picture shown: the first flash must switch it, and the
    // second must give back the same text.
    const std::string plain = test::dumpTree(button);
    list->flashFunc(button);
    EXPECT_NE(test::dumpTree(button).find("B_calltovatova_effect-hd.png"), std::string::npos);
    list->flashFunc(button);
    EXPECT_EQ(test::dumpTree(button), plain);
    // There is nothing to compare here. The call passes if it returns with a null button.
    list->flashFunc(nullptr);
}

TEST_F(MailScreensTest, AMailWithoutGiftStillLeavesTheList)
{
    giveMails(1);
    // No list was opened to store an id, so it is set by hand. The reader removes the mail it
    // names even though there is no gift to pay.
    dic()->setViewMailId("1");
    const std::string money = dic()->getMoney();
    pushAndSettle(MailInfoLayer::scene("title", "content", 0));
    EXPECT_EQ(dic()->getMoney(), money);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_EQ(dic()->getMailCount(), 0);
}
