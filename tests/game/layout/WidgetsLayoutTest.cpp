// Where the interface kit's boards put their elements: the modal dialog and
// its double-reward variant, the coin counter, the message ticker, the
// no-clothes notice and the help overlay.
#include "Common/Config/GameConfigs.h"
#include "Data/DicManager.h"
#include "LayoutTest.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/DialogLayer.h"
#include "Widgets/HelperLayer.h"
#include "Widgets/NoClothesDialog.h"
#include "Widgets/StatusBar.h"

using namespace engine;

namespace {

const char* kDialogFont = "GJJZQJW--GB1-0";

}  // namespace

// Expected positions come from the board terms: x is multiplied by sx, and y is measured down from
// the height h in steps of sy. The help overlay is the exception and uses the screen terms.
class WidgetsLayoutTest : public LayoutTest {
protected:
    // The rows every dialog shares: the darkened layer, the board, OK and
    // the menu holding the buttons.
    std::vector<Element> dialogBoard(float okX) const
    {
        // Only OK's x is left to the caller: the notice passes the middle, and the offer a quarter
        // of the width to make room for cancel. An anchor of (0.5, 1) means the top centre, so
        // with h = 1920 and sy = 2 the board's top edge would be at 1920 - 680 = 1240.
        const test::LayoutTerms& t = board;
        return {
            Element("layer", ofType<DialogLayer>()).z(65535).color(0, 0, 0),
            Element("board", byPicture("System_Dialog.png"))
                .at(t.w * 0.5f, t.h - 340 * t.sy).anchor(0.5f, 1).scale(t.scale()),
            Element("OK button", byPicture("System_Dialog_OK.png"))
                .at(okX, t.h - 630 * t.sy).anchor(0.5f, 1).scale(t.scale())
                .pressed("System_Dialog_OK_Effect.png"),
            Element("menu", byType("Menu")).at(0, 0),
        };
    }
};

TEST_F(WidgetsLayoutTest, DialogNoticeOnlineAndOffline)
{
    struct Case {
        const char* name;
        const char* gameXml;
        float textTop;
    };
    // The two notices differ in where the text begins: 490 below the top when online and 510 when
    // offline.
    const Case cases[] = {
        {"online", "<Game><Online value=\"1\"/></Game>", 490},
        {"offline", "<Game><Online value=\"0\"/></Game>", 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useGameXml(c.gameXml);
        // This flag is static and outlives a dialog, so it is reset for each case. Otherwise the
        // first case could affect what the second one shows.
        DialogLayer::offlineNoticeShown = false;
        // A fresh scene per case keeps the previous case's dialog out of the tree that is searched
        // below.
        runEmptyScene();
        DialogLayer::show();
        frames(1);
        const test::LayoutTerms& t = board;
        std::vector<Element> rows = dialogBoard(t.w * 0.5f);
        rows.push_back(Element("text", byType("Label"))
                           .at(t.w * 0.5f, t.h - c.textTop * t.sy).anchor(0.5f, 1)
                           .font(kDialogFont, 28 * t.sx).box(800, 224).color(250, 89, 116));
        // The close button's distance from the right edge depends on its own width, so the node is
        // found before its row is written. A button 50 wide would have its middle 60 from the
        // edge. Unlike OK, it keeps a scale of 1.
        Node* close = byPicture("close_up.png")(running());
        ASSERT_NE(close, nullptr);
        rows.push_back(Element("close button", byPicture("close_up.png"))
                           .at(t.w - 1.2f * close->getContentSize().width, t.h - 370 * t.sy)
                           .anchor(0.5f, 0.5f).scale(1).pressed("close_down.png"));
        ElementTable(rows).expectOn(running(), c.name);
    }
}

TEST_F(WidgetsLayoutTest, DialogDoubleRewardOffer)
{
    runEmptyScene();
    DialogLayer::showTaskReward(DicManager::shareDicManager()->getNTaskByIndex(1));
    frames(1);
    const test::LayoutTerms& t = board;
    // OK moves to a quarter of the width and cancel sits at three quarters with the same top, so
    // the pair is symmetric about the middle.
    std::vector<Element> rows = dialogBoard(t.w * 0.25f);
    // This label is found by its words, which checks the message itself. The row names no
    // position.
    rows.push_back(Element("text", test::byText("Watch TV for double reward"))
                       .font(kDialogFont, 30 * t.sx).box(500, 224).z(100));
    rows.push_back(Element("cancel button", byPicture("System_Dialog_Cancel.png"))
                       .at(t.w * 0.75f, t.h - 630 * t.sy).anchor(0.5f, 1).scale(t.scale())
                       .pressed("System_Dialog_Cancel_Effect.png"));
    ElementTable(rows).expectOn(running(), "double-reward offer");
}

// The three widgets share one scene. The ticker and the coin counter both hold a label, so those
// searches are limited to the widget's own type.
TEST_F(WidgetsLayoutTest, CoinCounterTickerAndNoClothesNotice)
{
    Scene* scene = runEmptyScene();
    scene->addChild(StatusBar::create());
    scene->addChild(CoinsBar::create());
    scene->addChild(NoClothesDialog::create());
    frames(1);
    const test::LayoutTerms& t = board;
    // The coin button's top right corner is expected outside the screen, 45 * sx to the right and
    // 18 * sy above, so part of the picture hangs over the edge.
    ElementTable({
        Element("ticker label", test::inside(ofType<StatusBar>(), byType("Label")))
            .at(t.w * 0.5f, t.h - 40 * t.sy).anchor(0.5f, 1).font("Constantia", 27).color(0, 0, 0)
            .text("test"),
        Element("coin button", byPicture("Main_Coins-hd.png"))
            .at(t.w + 45 * t.sx, t.h + 18 * t.sy).anchor(1, 1).scale(t.scale())
            .pressed("Main_Coins-hd.png"),
        Element("coin menu", test::inside(ofType<CoinsBar>(), byType("Menu"))).at(0, 0),
        Element("coin label", test::inside(ofType<CoinsBar>(), byType("Label")))
            .at(t.w - 43 * t.sx, t.h - 5 * t.sy).anchor(1, 1).scale(t.scale())
            .font("AppleGothic", 24).box(150, 30).color(0, 0, 0),
        Element("no-clothes picture", byPicture("S_tishi-hd.png"))
            .at(532 * t.sx, t.h - 341 * t.sy).anchor(1, 1).scale(t.scale()),
    }).expectOn(scene, "interface kit");
}

TEST_F(WidgetsLayoutTest, HelpOverlayCoversTheFrameAboveTheBand)
{
    const struct {
        HelpType type;
        const char* picture;
    } cases[] = {
        {HelpMain, "zhujiemianshuoming_01.png"},  // more games off
        {HelpTaskDialog, "renwuduihuajiemianshuoming-hd.png"},
        {HelpTaskList, "renwujiemianxuanxiangshuoming-hd.png"},
        {HelpClothes, "yifushuomingtishi-hd.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        Scene* scene = runEmptyScene();
        HelperLayer* help = HelperLayer::create();
        // The type is set before the overlay joins the scene, so that it already has its picture
        // when the frame is checked.
        help->setType(c.type);
        scene->addChild(help);
        const test::LayoutTerms& t = screen;
        // The anchor is the bottom left corner, 960 frame units below the top. With h = 1920 and
        // sy = 1.84 that would be y = 153.6, leaving a strip of that height uncovered.
        ElementTable({
            Element("help picture", byPicture(c.picture))
                .at(0, t.h - 960 * t.sy).anchor(0, 0).scale(t.scale()),
        }).expectOn(scene, "help overlay");
    }
}
