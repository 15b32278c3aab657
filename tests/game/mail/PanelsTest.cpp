// The nickname panel and the offer-wall screen: what their buttons send,
// their boxes' limits, and that they swallow the touches meant for the
// screen under them.
#include <cstring>

#include "Dressup/ClothespressMenuLayer.h"
#include "Mail/AppWallLayer.h"
#include "Mail/LoginLayer.h"
#include "Platform/AdManager.h"
#include "Widgets/DialogLayer.h"
#include "Widgets/GetCoinsDelegate.h"
#include "engine/input/EditBox.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "tests/game/mail/MailTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// The text goes to whichever edit box holds the keyboard, so a test has to tap the box before it
// types.
void type(const char* text)
{
    IMEDispatcher::instance().dispatchInsertText(text, std::strlen(text));
}

// A button of the screen under the panel, counting its taps.
class UnderButton : public Ref {
public:
    void tapped(Ref*) { ++taps; }
    int taps = 0;
};

class CoinsWatcher : public GetCoinsDelegate {
public:
    void coinsBack() override { ++calls; }
    int calls = 0;
};

}  // namespace

class PanelsTest : public MailTest {
protected:
    void TearDown() override
    {
        // A test may end while a box is still being edited. The keyboard lets go of it here,
        // before the fixture's own teardown runs.
        IMEDispatcher::instance().detachDelegate(IMEDispatcher::instance().attachedDelegate());
        if (under_) under_->release();
        MailTest::TearDown();
    }

    // A button on the base scene at the point, under whatever is added
    // later, its menu at the given touch priority.
    void buttonUnder(const Point& at, int priority = -128)
    {
        // The buttons of a test share one counter, so taps is their sum. The reference from new is
        // held until TearDown releases it.
        if (!under_) under_ = new UnderButton();
        MenuItemImage* item = MenuItemImage::create("fanhui-hd.png", "fanhui_effect-hd.png", under_,
                                                    menu_selector(UnderButton::tapped));
        item->setPosition(at);
        Menu* menu = Menu::create(item, nullptr);
        menu->setPosition(0, 0);
        menu->setHandlerPriority(priority);
        base_->addChild(menu);
    }

    AppWallLayer* showAppWall(const char* walls)
    {
        // The list of walls is set before the screen is built, because the buttons it shows depend
        // on that list.
        AdManager::getInstance()->onInitialized(walls);
        AppWallLayer* screen = AppWallLayer::create();
        base_->addChild(screen, 0);
        frames(1);
        return screen;
    }

    static std::vector<MenuItem*> wallButtons(AppWallLayer* screen)
    {
        std::vector<MenuItem*> buttons;
        for (MenuItem* item : test::findAll<MenuItem>(screen)) {
            // The wall buttons carry the tags 0 to kWallCount - 1, which tells them apart from the
            // screen's other menu items.
            if (item->getTag() >= 0 && item->getTag() < AppWallLayer::kWallCount) buttons.push_back(item);
        }
        return buttons;
    }

    UnderButton* under_ = nullptr;
};

TEST_F(PanelsTest, TheNicknameButtonSendsTheBoxAsTyped)
{
    LoginLayer* panel = LoginLayer::create();
    base_->addChild(panel, LoginLayer::kTag);
    frames(1);
    EXPECT_EQ(panel->getTag(), 65535);
    EXPECT_EQ(panel->getNameBox()->getText(), "   ");

    const Point button = frame(364, 625);
    // The box has not been touched, so what is sent is its initial three spaces. The button
    // neither refuses blank text nor locks itself after the first tap.
    tap(button);
    tap(button);
    EXPECT_EQ(requests("setInfo"), 2u);
    EXPECT_EQ(panel->getParent(), base_) << "the panel stays open";

    tap(frame(382, 515));
    ASSERT_TRUE(panel->getNameBox()->isEditing());
    type("abcdefghijklmnopqrstuvwxyz");
    // The box holds 20 characters and the three initial spaces take part of that, so 17 of the 26
    // typed letters fit, a to q.
    EXPECT_EQ(panel->getNameBox()->getText(), "   abcdefghijklmnopq");
}

TEST_F(PanelsTest, ThePanelsSwallowTouchesOutsideTheirControls)
{
    const Point free = frame(600, 450);
    buttonUnder(free);
    frames(1);
    // The button has to be reachable without a panel first; otherwise a count that does not change
    // later would prove nothing.
    tap(free);
    ASSERT_EQ(under_->taps, 1);

    LoginLayer* panel = LoginLayer::create();
    base_->addChild(panel, LoginLayer::kTag);
    frames(1);
    tap(free);
    EXPECT_EQ(under_->taps, 1) << "under the nickname panel";
    // The nickname panel has to go before the offer wall is tried, or it could be the one that
    // swallows the next tap.
    panel->removeFromParentAndCleanup(true);

    showAppWall("JFQ=YM");
    tap(free);
    EXPECT_EQ(under_->taps, 1) << "under the offer-wall screen";
}

TEST_F(PanelsTest, TheNicknamePanelTakesEveryTouchWhateverLiesUnder)
{
    const Point free = frame(600, 450);
    const Point button = frame(364, 625);
    const Point box = frame(380, 515);
    // Six priorities at three points put eighteen buttons under the panel: one set in open space,
    // one behind its text box and one behind its send button. A single tap reaching one of them
    // makes the shared counter non-zero.
    for (int priority : {-128, -129, -130, -131, -177, -228}) {
        for (const Point& at : {free, button, box}) buttonUnder(at, priority);
    }
    frames(1);
    LoginLayer* panel = LoginLayer::create();
    base_->addChild(panel, LoginLayer::kTag);
    frames(1);

    tap(free);
    tap(box);
    EXPECT_TRUE(panel->getNameBox()->isEditing()) << "its own box still opens";
    type("Mira");
    tap(button);
    EXPECT_EQ(under_->taps, 0);
    EXPECT_EQ(requests("setInfo"), 1u) << "its own button still sends";
    // No login was made in this test, so the request is counted but ends in this log line. That is
    // enough to show that the panel's button was pressed.
    EXPECT_TRUE(logs().contains("setInfo failed: Please login first!"));
}

TEST_F(PanelsTest, ANoticeOverTheNicknamePanelCanBeClosed)
{
    LoginLayer* panel = LoginLayer::create();
    base_->addChild(panel, LoginLayer::kTag);
    frames(1);
    DialogLayer::show();
    frames(1);
    ASSERT_NE(test::find<DialogLayer>(base_), nullptr);
    // The panel swallows touches across the screen, so the notice must be served before it, or the
    // player could not close it.
    tap(Point(1208, 1180));  // the notice's close button
    frames(1);
    EXPECT_EQ(test::find<DialogLayer>(base_), nullptr);
    EXPECT_EQ(panel->getParent(), base_);
}

TEST_F(PanelsTest, TheWardrobeScreenOpensTheOfferWallAndSendsItsOwnCode)
{
    AdManager::getInstance()->onInitialized("JFQ=YM");
    ClothespressMenuLayer* wardrobe = ClothespressMenuLayer::create();
    ASSERT_NE(wardrobe, nullptr);
    base_->addChild(wardrobe);
    frames(1);
    wardrobe->showAppWall(nullptr);
    wardrobe->showAppWall(nullptr);
    std::vector<AppWallLayer*> walls = test::findAll<AppWallLayer>(wardrobe);
    ASSERT_EQ(walls.size(), 2u) << "each call builds a new screen";
    EXPECT_EQ(walls[0]->getParent(), wardrobe);
    EXPECT_EQ(walls[0]->getZOrder(), 0);

    // The screen has no edit box of its own: nothing to send.
    wardrobe->DuiHuan(nullptr);
    EXPECT_EQ(requests("exchange"), 0u);
    EditBox* box = EditBox::create(Size(100, 40), Scale9Sprite::create("DuihuanmaInputbox.png"));
    // The same call now finds the box among the screen's children. It sends nothing while the box
    // is empty and one exchange once it has text.
    wardrobe->addChild(box);
    wardrobe->DuiHuan(nullptr);
    EXPECT_EQ(requests("exchange"), 0u) << "an empty code";
    box->setText(" CODE ");
    wardrobe->DuiHuan(nullptr);
    EXPECT_EQ(requests("exchange"), 1u);
}

TEST_F(PanelsTest, TheOfferWallButtonsFollowTheListOfWalls)
{
    struct Case {
        const char* walls;
        int shown;
    };
    // An empty list falls back to two buttons, and more names than the screen has buttons stop at
    // five, as the six names of the last case show.
    const Case cases[] = {
        {"JFQ=", 2},        {"JFQ=YM", 1},          {"JFQ=YM,DL", 2},
        {"JFQ=YM,DL,YS", 3}, {"JFQ=YM,DL,YS,WP,DJ", 5}, {"JFQ=YM,DL,YS,WP,DJ,DM", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        AppWallLayer* screen = showAppWall(c.walls);
        std::vector<MenuItem*> buttons = wallButtons(screen);
        // The five buttons exist whatever the list says; the surplus ones are hidden, not left
        // out.
        ASSERT_EQ(buttons.size(), 5u);
        int visibleButtons = 0;
        for (MenuItem* button : buttons) visibleButtons += button->isVisible() ? 1 : 0;
        int visibleCaptions = 0;
        for (Label* caption : test::findAll<Label>(screen)) {
            // The captions are recognised by their z-order of 2, which leaves the other labels of
            // the screen out of the count.
            if (caption->getZOrder() == 2) visibleCaptions += caption->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(visibleButtons, c.shown);
        EXPECT_EQ(visibleCaptions, c.shown);
        // The shown buttons are the first ones without gaps, so a button's place matches the place
        // of its wall in the list.
        for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(buttons[i]->isVisible());
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(PanelsTest, AnOfferWallButtonOpensItsWall)
{
    showAppWall("JFQ=");
    tap(frame(140, 270));
    tap(frame(320, 270));
    EXPECT_FALSE(logs().contains("你调用了")) << "an empty list opens nothing";

    // The second screen is added over the first, which is still there, and it is the new one that
    // takes the tap. The second button stands for the second name in the list, DL.
    showAppWall("JFQ=YM,DL");
    tap(frame(320, 270));
    EXPECT_TRUE(logs().contains("你调用了showDLWall"));
}

TEST_F(PanelsTest, TheRedeemButtonSendsOnlyATypedCode)
{
    AppWallLayer* screen = showAppWall("JFQ=YM");
    const Point redeem = frame(560, 60);
    tap(redeem);
    EXPECT_EQ(requests("exchange"), 0u);

    tap(frame(305, 92));
    ASSERT_TRUE(screen->getCodeBox()->isEditing());
    type("  CODE  ");
    type("0123456789abcdefghij");
    // The first text takes 8 characters with its spaces, so 12 of the next 20 still fit, up to
    // "ab".
    EXPECT_EQ(screen->getCodeBox()->getText(), "  CODE  0123456789ab") << "at most 20 characters, spaces kept";
    tap(redeem);
    EXPECT_EQ(requests("exchange"), 1u);
}

TEST_F(PanelsTest, TheBackButtonRemovesTheOfferWallScreen)
{
    AppWallLayer* screen = showAppWall("JFQ=YM");
    // The back button takes the screen off its parent, which may hold the last reference; this one
    // keeps the object alive for the check after the tap.
    screen->retain();
    tap(frame(69, 890));
    EXPECT_EQ(screen->getParent(), nullptr);
    screen->release();

    CoinsWatcher watcher;
    screen = showAppWall("JFQ=YM");
    screen->setCoinsDelegate(&watcher);
    tap(frame(69, 890));
    EXPECT_EQ(watcher.calls, 1);
}
