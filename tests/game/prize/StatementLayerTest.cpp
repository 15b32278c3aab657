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

// Answers "" unless the statement holds exactly one sprite, so a missing or an extra picture fails
// the comparison with either expected name.
std::string statementPicture(StatementLayer* statement)
{
    std::vector<Sprite*> sprites = test::findAll<Sprite>(statement);
    return sprites.size() == 1 ? test::pictureOf(sprites[0]) : "";
}

}  // namespace

TEST_F(PrizeTest, TheStatementShowsThePackagedFramePictureElseThePlainOne)
{
    namespace fs = std::filesystem;
    // This folder receives statement.png alone, so a search limited to it cannot find the frame
    // picture.
    std::string pack = tempDir().file("pack/");
    fs::create_directories(pack);
    fs::copy_file(fs::path(std::getenv("TOVA_RESOURCES")) / "statement.png", fs::path(pack) / "statement.png");
    // The search paths belong to the shared FileUtils and outlive this test. They are kept here
    // and put back after the loop, which uses EXPECT so that a failing case still reaches the
    // restoring line.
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
        // Set before the statement is created, so both create() and setType() look for files along
        // this case's paths.
        FileUtils::getInstance()->setSearchPaths(c.searchPaths);
        StatementLayer* statement = StatementLayer::create();
        statement->setType();
        EXPECT_EQ(statementPicture(statement), c.picture) << c.name;
    }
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
    // The button sits at the very point tapped below, so a touch that passed through the statement
    // would be counted.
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

    tap(Point(640, 960));
    frames(1);
    // The same tap at the same point now counts, which shows that the zero above was the
    // statement's doing and not a button out of reach.
    EXPECT_EQ(counter.taps, 1) << "once closed, touches reach the screen again";
}
