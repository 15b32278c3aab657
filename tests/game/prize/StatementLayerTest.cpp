// The statement screen: which picture it shows, and that the first touch
// anywhere closes it without reaching what lies under it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Story/StatementLayer.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/prize/PrizeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Counts the taps that reach a button under the statement.
class TapCounter : public Ref {
public:
    void tapped(Ref*) { ++taps; }
    int taps = 0;
};

// Yields a name when exactly one sprite is found under the statement, so an extra or a missing
// picture fails the comparison too.
std::string statementPicture(StatementLayer* statement)
{
    std::vector<Sprite*> sprites = test::findAll<Sprite>(statement);
    return sprites.size() == 1 ? test::pictureOf(sprites[0]) : "";
}

}  // namespace

TEST_F(PrizeTest, TheStatementShowsThePackagedFramePictureElseThePlainOne)
{
    namespace fs = std::filesystem;
    // This folder holds the plain picture alone, so a search limited to it cannot find the frame
    // picture.
    std::string pack = tempDir().file("pack/");
    fs::create_directories(pack);
    fs::copy_file(fs::path(std::getenv("TOVA_RESOURCES")) / "statement.png", fs::path(pack) / "statement.png");
    // Read before the loop changes the paths: the list serves both as the first case and as the
    // state to restore.
    std::vector<std::string> packaged = FileUtils::getInstance()->getSearchPaths();

    struct Case {
        const char* name;
        std::vector<std::string> searchPaths;
        const char* picture;
    } cases[] = {
        {"packaged", packaged, "tongyongkuang.png"},
        {"frame picture missing", {pack}, "statement.png"},
    };
    for (const Case& c : cases) {
        // The paths are set before the statement is built, because the picture is chosen while it
        // is being set up.
        FileUtils::getInstance()->setSearchPaths(c.searchPaths);
        StatementLayer* statement = StatementLayer::create();
        statement->setType();
        EXPECT_EQ(statementPicture(statement), c.picture) << c.name;
    }
    // FileUtils is one shared instance, so the folder of the last case would otherwise stay in
    // force for later tests.
    FileUtils::getInstance()->setSearchPaths(packaged);
}

TEST_F(PrizeTest, TheFirstTouchAnywhereClosesTheStatementAndReachesNothingUnderIt)
{
    TapCounter counter;
    Scene* scene = Scene::create();
    Layer* screen = Layer::create();
    MenuItemImage* button = MenuItemImage::create("statement.png", "statement.png", &counter,
                                                  menu_selector(TapCounter::tapped));
    Menu* menu = Menu::create(button, nullptr);
    // Both taps below land on this point, so the button would answer them if nothing lay above it.
    menu->setPosition(640, 960);
    screen->addChild(menu);
    scene->addChild(screen);
    runScene(scene);

    StatementLayer* statement = StatementLayer::create();
    statement->setType();
    screen->addChild(statement, 10);
    frames(1);
    tap(Point(640, 960));
    frames(1);
    EXPECT_EQ(test::findAll<StatementLayer>(scene).size(), 0u);
    EXPECT_EQ(counter.taps, 0) << "the closing touch is swallowed";

    // The same tap now counts, which proves that the earlier zero came from the statement and not
    // from a tap that missed the button.
    tap(Point(640, 960));
    frames(1);
    EXPECT_EQ(counter.taps, 1) << "once closed, touches reach the screen again";
}

// The statement is asked after the handlers at -132 and before those at
// -130. Each neighbour is registered so that a tie of priorities would go
// against the order expected: the one behind after the statement, the one
// ahead before it (at equal priority the newest is asked first).
TEST_F(PrizeTest, TheStatementAnswersBetweenPriorities132And130)
{
    const Point at(640, 960);
    // statementFirst gives both the order of adding and the expected winner. With -130 the
    // statement is added first and must still take the tap from the newer menu; with -132 the menu
    // is older and must still be asked before the statement.
    struct Case {
        int otherPriority;
        bool statementFirst;
    };
    // One counter for each case, declared outside the loop, keeps the first scene's button from
    // adding to the second result and its target alive.
    TapCounter counters[2];
    const Case cases[] = {{-130, true}, {-132, false}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        TapCounter& counter = counters[i];
        SCOPED_TRACE(c.otherPriority);
        Scene* scene = Scene::create();
        runScene(scene);
        auto addMenu = [&] {
            Menu* menu = Menu::create(MenuItemImage::create("statement.png", "statement.png", &counter,
                                                            menu_selector(TapCounter::tapped)),
                                      nullptr);
            menu->setPosition(at);
            menu->setHandlerPriority(c.otherPriority);
            scene->addChild(menu);
        };
        auto addStatement = [&] {
            StatementLayer* statement = StatementLayer::create();
            statement->setType();
            scene->addChild(statement);
        };
        c.statementFirst ? addStatement() : addMenu();
        // A frame passes between the two additions, so the older handler is in place before the
        // newer one arrives.
        frames(1);
        c.statementFirst ? addMenu() : addStatement();
        frames(1);

        tap(at);
        // When the statement wins, it closes and the button counts nothing (0 taps, 0 statements);
        // when the menu wins, the button counts and the statement stays (1 and 1).
        EXPECT_EQ(counter.taps, c.statementFirst ? 0 : 1);
        EXPECT_EQ(test::findAll<StatementLayer>(scene).size(), c.statementFirst ? 0u : 1u);
    }
}
