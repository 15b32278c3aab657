// Where the appraisal screen puts its elements when it opens, the judged
// outfit on its small doll, and what the reveal taps add to the board.
#include <cstdlib>

#include "Common/Config/GameConfigs.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "LayoutTest.h"
#include "Platform/AdManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using namespace engine;

// Opens the appraisal screen on a fixed outfit and compares its node tree with tables of expected
// pictures, places, scales and depths. Each test calls open(), which stores the outfit, pushes the
// scene and keeps the board node in board_. onBoard(), boardRow() and dollPoint() measure from
// that node's height, so they may be used only once open() has found the board. Rows for the
// screen go through the layout terms, while rows inside the board use its own unscaled frame.
class AppraisalLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        manager_ = DicManager::shareDicManager();
        // The first new-goal notice of a new game would cover the board.
        manager_->setAchieveMentType(AchieveMentReached, 31);
        // An empty scene runs first, so open() has a running scene to push the appraisal onto.
        runEmptyScene();
    }
    void TearDown() override
    {
        // The share switch outlives the ad policy's reset; no later test
        // should see it.
        GameConfigs::getInstance()->setWechatOn(false);
        LayoutTest::TearDown();
    }
    // Opens the appraisal of task 1 judging hair 1001 and dress 2001.
    AppraisalLayer* open()
    {
        // The outfit maps a part key to a garment id, and the id is stored as text, not as a
        // number.
        Dictionary* outfit = Dictionary::create();
        outfit->setObject(String::create("1001"), "toufa");
        outfit->setObject(String::create("2001"), "lianyiqun");
        // The scene is given only the task, not the outfit, so the outfit has to be stored under
        // task 1 before the scene is made.
        manager_->setBestMatch(outfit, 1);
        manager_->setTaskState(4, 1);
        Director::getInstance()->pushScene(AppraisalLayer::sceneWithTask(manager_->getNTaskByIndex(1)));
        frames(2);
        AppraisalLayer* layer = test::find<AppraisalLayer>(running());
        // The locator is called at once and its node kept, because later points need the board's
        // height. It is null when the picture is missing, so tests that place rows on the board
        // assert it first.
        board_ = byPicture("P_zhezhao-hd.png")(layer);
        return layer;
    }
    // A point of the board's own frame, y from its top.
    Point onBoard(float x, float y) const { return {x, board_->getContentSize().height - y}; }
    // Looks only inside the board, so a label or picture elsewhere on the screen can't match. The
    // point is given from the board's top: on a board 900 high, (630, 52) becomes (630, 848).
    Element boardRow(const std::string& name, test::Locate locate, float x, float y) const
    {
        return Element(name, inside(byPicture("P_zhezhao-hd.png"), std::move(locate))).at(onBoard(x, y));
    }
    // The catalogue's doll point of a garment.
    Point dollPoint(const char* id) const
    {
        // The value is text of the form "x,y". The first atof stops at the comma and gives x, and
        // the text after the comma gives y. Without a comma, find() returns npos, adding 1 wraps
        // to 0, and y would come out equal to x.
        std::string text = manager_->getFileDicByFileName(id)->valueForKey("position")->getCString();
        return onBoard(std::atof(text.c_str()), std::atof(text.substr(text.find(',') + 1).c_str()));
    }

    // The cat: one of the rank's pictures "P_tp01-hd.png" .. "P_tp05-hd.png".
    static test::Locate catPicture()
    {
        // The rank is not fixed by the test, so a picture is accepted by the start of its name:
        // rfind with position 0 matches only at the beginning. The speech bubble
        // "P_tpspeak-hd.png" is passed over because its fifth letter is not "0".
        return [](Node* root) -> Node* {
            for (Node* node : test::allNodes(root)) {
                if (test::pictureOf(node).rfind("P_tp0", 0) == 0) return node;
            }
            return nullptr;
        };
    }

    DicManager* manager_ = nullptr;
    // Set by open() and belongs to the scene, so it must not be used after the scene is gone.
    Node* board_ = nullptr;
};

TEST_F(AppraisalLayoutTest, BeforeTheReveal)
{
    AppraisalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(board_, nullptr);
    const test::LayoutTerms& t = screen;
    // The smaller factor keeps the flower's proportions on a stretched screen: with sx 1.2 and sy
    // 1.0 it is drawn at 1.0 both ways.
    const float sm = std::min(t.sx, t.sy);
    ElementTable({
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        Element("background", byTags({1})).picture("M_beijing-hd.png").at(t.at(0, 0)).anchor(0, 1)
            .scale(t.scale()).z(0),
        Element("title bar", byTags({9})).picture("M_shijianlan-hd.png").at(t.at(320, 30)).anchor(0.5f, 0.5f)
            .scale(t.scale()).z(128),
        Element("flower", byPicture("M_hua-hd.png")).at(t.at(30, 20)).anchor(0.5f, 0.5f).scale(sm).z(128),
        Element("board", byPicture("P_zhezhao-hd.png")).at(t.at(0, 0)).anchor(0, 1).scale(t.scale()).z(0),
        boardRow("result backdrop", byPicture("P_beijing-hd.png"), 630, 52).anchor(1, 1),
        boardRow("speech bubble", byPicture("P_tpspeak-hd.png"), 420, 746).anchor(1, 1),
        boardRow("cat", catPicture(), 606, 736).anchor(1, 1),
        boardRow("comment label", test::byType("Label"), 68, 768).anchor(0, 1)
            .font(DicManager::getFontName(), 26).box(300, 158).color(0, 0, 0).text(""),
    }).expectOn(layer, "appraisal");
}

TEST_F(AppraisalLayoutTest, ShareButtonAndFirstShareMark)
{
    // The share switch comes with the host's parameters.
    AdManager::getInstance()->setAdsAllowed(true);
    // Both calls come before open(), so the switch is already on when the layer is built. TearDown
    // turns it off again.
    AdManager::getInstance()->onInitialized("Wechat=1");
    AppraisalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const test::LayoutTerms& t = screen;
    const float sm = std::min(t.sx, t.sy);
    // The menu stands at the origin, so the button inside it can be checked against a screen point
    // although its position is relative to the menu.
    ElementTable({
        Element("share menu", byTags({123321})).at(0, 0).z(0),
        Element("share button", inside(byTags({123321}), byPicture("P_fenxiang-hd.png"))).at(t.at(608, 70))
            .anchor(1, 1).scale(sm),
        Element("first-share mark", byTags({12322})).picture("jia100-hd.png").at(t.at(514, 188)).anchor(0, 1)
            .scale(sm),
    }).expectOn(layer, "appraisal share");
}

TEST_F(AppraisalLayoutTest, JudgedOutfitOnTheSmallDoll)
{
    AppraisalLayer* layer = open();
    ASSERT_NE(board_, nullptr);
    const test::LayoutTerms& t = screen;
    // The doll is found through the body picture it holds, by taking that picture's parent.
    auto doll = inside(byPicture("P_zhezhao-hd.png"), test::parentOf(byPicture("D_tovatova-hd.png")));
    // Both pictures of a garment share its one catalogue point and differ in depth: one lies in
    // front of the body at z 0, the other behind it with the same z negated.
    auto part = [&](const char* picture, const char* id, int z) {
        return Element(picture, inside(doll, byPicture(picture))).at(dollPoint(id)).anchor(1, 1).z(z);
    };
    // The doll's x scale undoes the board's uneven stretch. With sx 1.2 and sy 1.5 its own scale
    // is 1.0 by 0.8; multiplied by the board's 1.2 by 1.5, it appears at 1.2 both ways.
    ElementTable({
        Element("doll", doll).at(onBoard(140, 776)).scale(Point(0.8f * t.sy / t.sx, 0.8f)),
        Element("body", inside(doll, byPicture("D_tovatova-hd.png"))).at(onBoard(121, 121)).anchor(0, 1).z(0),
        part("1001-1-hd.png", "1001", 8),
        part("1001-2-hd.png", "1001", -8),
        part("2001-1-hd.png", "2001", 6),
        part("2001-2-hd.png", "2001", -6),
    }).expectOn(layer, "appraisal doll");
}

TEST_F(AppraisalLayoutTest, AfterTheReveal)
{
    AppraisalLayer* layer = open();
    ASSERT_NE(board_, nullptr);
    // Comment, badge and award; a new-goal notice the badge brings takes a
    // tap of its own.
    for (int i = 0; i < 3; ++i) {
        tap(Point(640, 960));
        while (test::find<NewAchievenmentLayer>(running())) tap(Point(640, 960));
    }
    // Indexed by rank - 1, and the picture numbers don't follow the rank: rank 1 has badge 03,
    // rank 2 has badge 01.
    const char* badges[] = {"P_huizhang03-hd.png", "P_huizhang01-hd.png", "P_huizhang02-hd.png",
                            "P_huizhang04-hd.png"};
    const int rank = manager_->getNTaskByIndex(1)->rank;
    // Stops the test before the table is built, since rank 0 would read in front of the badge
    // array.
    ASSERT_GE(rank, 1);
    // Label indexes start at 0. The board's first label is the comment, so the award's label is
    // number 1.
    ElementTable({
        boardRow("rank badge", byPicture(badges[rank - 1]), 214, 76).anchor(1, 1),
        boardRow("award frame", byPicture("P_jianglikuang-hd.png"), 554, 314).anchor(1, 1),
        boardRow("coin picture", byPicture("P_jianglicoin-hd.png"), 120, 434).anchor(0, 1),
        boardRow("award label", test::byType("Label", 1), 174, 440).anchor(0.5f, 0.5f)
            .font("AppleGothic", 24).color(0, 0, 0),
    }).expectOn(layer, "appraisal after the reveal");
}
