// Where the rate dialogue, the sign-in board and the statement screen put
// their elements.
#include "Data/DicManager.h"
#include "LayoutTest.h"
#include "Story/GuideLayer.h"
#include "Story/SignRewardLayer.h"
#include "Story/StatementLayer.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

// Puts three layers on an empty scene one at a time, runs a frame and compares where their
// elements landed with a table. No game flow leads up to them: each test creates its layer, sets
// it up and adds it itself. The class adds nothing to LayoutTest and only gives these tests a
// suite of their own.
class BoardsLayoutTest : public LayoutTest {};

TEST_F(BoardsLayoutTest, RateDialogue)
{
    Scene* scene = runEmptyScene();
    GuideLayer* guide = GuideLayer::create();
    // The type is set before the layer joins the scene, so the one frame that runs already shows
    // the rate dialogue.
    guide->setType(GuideLayerTypeRate);
    scene->addChild(guide);
    frames(1);
    const test::LayoutTerms& t = screen;
    // Portraits take the smaller factor on both axes and keep their proportions, while the
    // backgrounds and the box stretch with the screen.
    const float m = std::min(t.sx, t.sy);
    const std::string font = DicManager::getFontName();
    // The text labels stay at scale 1 and their boxes are stretched instead: with sx 1.5, the
    // width of 262 becomes 393. Both texts are empty, so the labels are told apart by their order
    // inside the layer.
    ElementTable({
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        Element("background", byPicture("M_beijing-hd.png")).at(t.at(0, 0)).anchor(0, 1).scale(t.scale()).z(0),
        Element("dialogue box", byPicture("S_duihuakuang-hd.png")).at(t.at(630, 52)).anchor(1, 1)
            .scale(t.scale()).z(0),
        Element("partner portrait", byFrame("tarupo1.png")).at(t.at(380, 492)).anchor(0, 1).scale(m).z(0),
        Element("heroine portrait", byFrame("sutovatova1.png")).at(t.at(22, 120)).anchor(0, 1).scale(m).z(0),
        Element("heroine text", inside(ofType<GuideLayer>(), test::byType("Label", 0))).at(t.at(280, 156))
            .anchor(0, 1).scale(1).z(0).font(font, 26).box(262 * t.sx, 224 * t.sy).color(0, 0, 0).text(""),
        Element("partner text", inside(ofType<GuideLayer>(), test::byType("Label", 1))).at(t.at(84, 480))
            .anchor(0, 1).scale(1).z(0).font(font, 26).box(262 * t.sx, 224 * t.sy).color(0, 0, 0).text(""),
    }).expectOn(scene, "rate dialogue");
}

TEST_F(BoardsLayoutTest, SignInBoard)
{
    const int rewarded = 3;
    Scene* scene = runEmptyScene();
    SignRewardLayer* sign = SignRewardLayer::create();
    scene->addChild(sign, 100, 6554);
    // The day count is given before show(), so the board opens with these days already marked.
    sign->setLoginDays(rewarded);
    sign->show();
    frames(1);
    const test::LayoutTerms& t = screen;
    auto board = byPicture("sprand_signboard.png");
    // The board is placed on the screen and scaled there. The button and menu inside it use the
    // board's own frame, so their numbers carry no sx or sy.
    std::vector<Element> rows = {
        Element("board", board).at(t.at(320, 480)).anchor(0.5f, 0.5f).scale(t.scale()).z(0),
        Element("get button", inside(board, byPicture("sprios_get.png"))).at(444, 78).anchor(0.5f, 0.5f)
            .pressed("sprios_get_.png"),
        Element("get menu", inside(board, parentOf(byPicture("sprios_get.png")))).at(0, 0),
    };
    // Entry 0 is day 1. Four cards stand in the upper row at y 487 and three in the lower at 314,
    // in board units counted from the bottom.
    const Point cards[] = {{127, 487}, {255, 487}, {381, 487}, {506, 487}, {255, 314}, {381, 314}, {506, 314}};
    for (int d = 1; d <= 7; ++d) {
        // A rewarded day has an underscore before the extension: with 3 rewarded days, day 3 uses
        // "sprand_sign3_.png" and day 4 uses "sprand_sign4.png".
        const std::string picture = "sprand_sign" + std::to_string(d) + (d <= rewarded ? "_" : "") + ".png";
        // Cards are found by tag, which is the day number, and not by picture. A card with the
        // wrong picture is then reported as such and not as missing.
        rows.push_back(Element("day " + std::to_string(d), inside(board, byTags({d}))).picture(picture)
                           .at(cards[d - 1]).anchor(0.5f, 0.5f).z(10));
    }
    ElementTable(rows).expectOn(scene, "sign-in board");
}

TEST_F(BoardsLayoutTest, StatementScreen)
{
    Scene* scene = runEmptyScene();
    StatementLayer* statement = StatementLayer::create();
    statement->setType();
    scene->addChild(statement);
    frames(1);
    // The picture's centre is raised by the height the scaled 960 frame leaves free. With h 1100
    // and sy 1 it stands at 550 + 140 = 690; when the frame fills the height, it is simply
    // centred.
    const test::LayoutTerms& t = screen;
    // The pack holds "tongyongkuang.png", which is preferred.
    ElementTable({
        Element("picture", byPicture("tongyongkuang.png")).at(t.w / 2, t.h / 2 + (t.h - 960 * t.sy))
            .anchor(0.5f, 0.5f).scale(t.scale()).z(2),
    }).expectOn(scene, "statement screen");
}
