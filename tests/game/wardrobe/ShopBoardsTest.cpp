// The boards of the shop that nothing opens yet: the not-enough-coins board
// over the shop page, and the menu that answers ahead of the paged screens.
#include <string>

#include "Data/DicManager.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/MyMenu.h"
#include "Dressup/NeedCoins.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/wardrobe/WardrobeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Counts the presses of the buttons that call it.
class Presses : public Ref {
public:
    void pressed(Ref*) { ++count; }
    int count = 0;
};

MenuItemImage* buttonAt(const Point& at, Presses* target)
{
    MenuItemImage* item =
        MenuItemImage::create("System_Dialog_OK.png", "System_Dialog_OK_Effect.png", target, menu_selector(Presses::pressed));
    item->setPosition(at);
    return item;
}

}  // namespace

class ShopBoardsTest : public WardrobeTest {
protected:
    static Point yesButton() { return frame(300 - 60, 508 + 35); }
    static Point noButton() { return frame(481 - 60, 508 + 35); }
    static Point backButton() { return frame(14 + 55, 835 + 55); }

    // The shop page of a few dresses with the board over it, as the page
    // adds its boards.
    NeedCoins* boardOverShop()
    {
        stockPart(1, dresses(3));
        shop = openShop(1);
        if (!shop) return nullptr;
        NeedCoins* board = NeedCoins::create();
        shop->addChild(board, 6);
        frames(1);
        return board;
    }

    ClothespressLayer* shop = nullptr;
};

TEST_F(ShopBoardsTest, TheNotEnoughCoinsBoardHoldsTheScreenUntilEitherButton)
{
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        NeedCoins* board = boardOverShop();
        ASSERT_NE(board, nullptr);
        Sprite* picture = test::spritesShowing(board, "W_goldbuzu-hd.png").at(0);
        EXPECT_EQ(picture->getAnchorPoint(), Point(1, 1));
        EXPECT_EQ(picture->getPosition(), frame(532, 341));
        EXPECT_FLOAT_EQ(picture->getScaleX(), 2);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 1.84f);
        DicManager::shareDicManager()->popupLock = true;

        const int backSounds = effectCount("anjianyin.wav");
        // Neither the page's back button (at -228 too, registered earlier)
        // nor its hangers react while the board shows.
        tap(backButton());
        tap(hangerCentre(0));
        frames(2);
        EXPECT_EQ(runningShop(), shop);
        EXPECT_EQ(effectCount("anjianyin.wav"), backSounds);
        EXPECT_EQ(effectCount("yichuanjian.wav"), 0);
        EXPECT_EQ(test::find<NeedCoins>(shop), board);

        tap(yes ? yesButton() : noButton());
        frames(1);
        EXPECT_EQ(test::find<NeedCoins>(shop), nullptr);
        EXPECT_FALSE(DicManager::shareDicManager()->popupLock);
        tap(backButton());
        frames(2);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), base_);
    }
}

TEST_F(ShopBoardsTest, MyMenuAnswersBetweenPriorities131And129)
{
    const Point at = frame(320, 480);
    struct Case {
        int otherPriority;
        bool myMenuFirst;
    };
    const Case cases[] = {{-129, true}, {-131, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherPriority);
        Presses* mine = new Presses;
        Presses* other = new Presses;
        Scene* scene = Scene::create();
        Menu* otherMenu = Menu::create(buttonAt(at, other), nullptr);
        otherMenu->setPosition(0, 0);
        otherMenu->setHandlerPriority(c.otherPriority);
        MyMenu* myMenu = MyMenu::createWithItems({buttonAt(at, mine)});
        myMenu->setPosition(0, 0);
        // Whatever was set before, entering registers it at -130.
        myMenu->setHandlerPriority(-10);
        scene->addChild(otherMenu);
        scene->addChild(myMenu);
        runScene(scene);
        EXPECT_EQ(myMenu->getHandlerPriority(), -130);
        tap(at);
        EXPECT_EQ(mine->count, c.myMenuFirst ? 1 : 0);
        EXPECT_EQ(other->count, c.myMenuFirst ? 0 : 1) << "the menu that answers swallows the tap";
        mine->release();
        other->release();
    }
}
