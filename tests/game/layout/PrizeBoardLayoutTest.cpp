// Where the prize board puts its header, its ring of twelve cells and the
// controls on its base map.
#include "LayoutTest.h"
#include "Story/LotteryLayer.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

class PrizeBoardLayoutTest : public LayoutTest {
protected:
    // Uses the base push<Screen>, which yields null when the layer is not found. ASSERT macros
    // need a void function, so each test checks the result itself.
    LotteryLayer* open()
    {
        runEmptyScene();
        return push<LotteryLayer>(LotteryLayer::scene());
    }
};

TEST_F(PrizeBoardLayoutTest, HeaderAndBaseMap)
{
    LotteryLayer* board = open();
    ASSERT_NE(board, nullptr);
    const test::LayoutTerms& t = screen;
    // Sizes come from the pictures themselves, so the expected places follow the art instead of
    // fixed numbers.
    const Size map = pictureSize("base_map.png");
    const Size bar = pictureSize("M_shijianlan-hd.png");
    const Size back = pictureSize("return_up.png");
    const Size start = pictureSize("start_up.png");
    const Size video = pictureSize("vide_up.png");
    const Size clock = pictureSize("lottery_time.png");
    auto onMap = [](test::Locate locate) { return inside(byTags({4321}), std::move(locate)); };
    // The map's centre lies half of bar plus map height below the top, which puts its upper edge
    // half a bar height down: for a bar of 60 and a map of 700, 380 - 350 = 30, times sy. The map
    // carries the screen scale, so rows placed on it use its own unscaled units. The chance label
    // is placed by screen point instead. Both labels come from the board's getters, so no row
    // depends on their changing text.
    ElementTable({
        Element("board", ofType<LotteryLayer>()).tag(994),
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        onScreen("background", byTags({1}), 0, 0).picture("M_beijing-hd.png").anchor(0, 1).z(0),
        onScreen("title bar", byTags({21}), 320, 30).picture("M_shijianlan-hd.png").anchor(0.5f, 0.5f).z(128),
        onScreen("mask", byPicture("R_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
        Element("base map", byTags({4321})).picture("base_map.png")
            .at(map.width * t.sx / 2, t.h - (bar.height + map.height) / 2 * t.sy).anchor(0.5f, 0.5f)
            .scale(t.scale()).z(0),
        Element("controls menu", onMap(test::byType("Menu"))).at(0, 0),
        Element("back button", onMap(byPicture("return_up.png"))).at(0.75f * back.width, back.height)
            .anchor(0.5f, 0.5f).pressed("return_down.png"),
        Element("start button", onMap(byPicture("start_up.png")))
            .at(map.width / 2 - 1.1f * start.width, 1.75f * start.height).anchor(0.5f, 0.5f)
            .pressed("start_down.png"),
        Element("video button", onMap(byPicture("vide_up.png"))).at(map.width / 2, 1.75f * video.height)
            .anchor(0.5f, 0.5f).pressed("vide_down.png").visible(false),
        Element("clock", onMap(byPicture("lottery_time.png")))
            .at(0.09f * map.width, map.height - 1.3f * clock.height).anchor(0.5f, 0.5f).scale(1.35f),
        Element("countdown", [board](Node*) -> Node* { return board->getCountdownLabel(); })
            .at(map.width / 2, video.height).font("Artial", 30).color(0, 0, 0),
        Element("chance label", [board](Node*) -> Node* { return board->getChanceLabel(); })
            .at(t.at(55, 140)).anchor(0.5f, 0.5f).z(19).font("AppleGothic", 30).color(0, 0, 0),
    }).expectOn(board, "prize board");
}

TEST_F(PrizeBoardLayoutTest, RingOfTwelveCells)
{
    LotteryLayer* board = open();
    ASSERT_NE(board, nullptr);
    const Size cell = pictureSize("base_prop.png");
    const float w = cell.width, h = cell.height;
    const float B = pictureSize("base_map.png").height;
    // Clockwise from the top-left cell: three steps right, three down,
    // three left, two up.
    std::vector<Point> centres = {Point(w, 0.7f * B + 0.5f * h)};
    // The y axis points up, so a step down is negative. Neighbours are 1.1 cells apart, leaving a
    // gap of a tenth of a cell.
    const Point steps[] = {{1.1f * w, 0}, {0, -1.1f * h}, {-1.1f * w, 0}, {0, 1.1f * h}};
    // (i - 1) / 3 picks the direction: cells 1 to 3 go right, 4 to 6 down, 7 to 9 left, 10 and 11
    // up. Cell 11 ends one step below cell 0; a twelfth step would land on cell 0 again.
    for (int i = 1; i < 12; ++i) centres.push_back(centres.back() + steps[(i - 1) / 3]);
    std::vector<Element> rows = {
        Element("highlight", inside(byTags({4321}), byPicture("prop_frame.png"))).at(centres[0]),
    };
    for (int i = 0; i < 12; ++i) {
        const std::string name = "cell " + std::to_string(i);
        // Cells share one picture, so the i-th match has to be the i-th cell of the ring. The
        // prize icon is searched inside its own cell, which keeps a prize that appears twice from
        // matching the wrong one. An entry "7" expects icon7.png at the cell's middle.
        auto cellAt = inside(byTags({4321}), byPicture("base_prop.png", i));
        const std::string icon = "icon" + board->getPrizeList()[i] + ".png";
        rows.push_back(Element(name, cellAt).at(centres[i]).anchor(0.5f, 0.5f));
        rows.push_back(Element(name + " prize", inside(cellAt, test::byFrame(icon))).at(w / 2, h / 2));
    }
    ElementTable(rows).expectOn(board, "prize board");
}
