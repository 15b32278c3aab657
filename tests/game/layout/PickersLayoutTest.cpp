// Where the hub's dressing mode puts the doll, the part-tab panel and the
// garment strip, and how a strip row is drawn.
#include "Data/DicManager.h"
#include "Dressup/ChangeClothesLayerDown.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/ClothesCell.h"
#include "Dressup/MainLayer.h"
#include "LayoutTest.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TableView.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

// Every test starts from a freshly opened hub; those about the dressing panels then call
// enterDressingMode() themselves.
class PickersLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // The order matters: the base SetUp comes first, and the quiet flags are written before
        // MainLayer::scene() builds the hub, so that it opens without its first-visit boards.
        LayoutTest::SetUp();
        quietHubEntry();
        runScene(MainLayer::scene());
        hub_ = test::find<MainLayer>(running());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use hub_
        // without checking it again.
        ASSERT_NE(hub_, nullptr);
    }
    void enterDressingMode()
    {
        // Calls the button's handler directly with a null sender, then lets time pass so that
        // positions are read after the switch.
        hub_->changeclothesClicked(nullptr);
        advance(1);
    }
    // An element of the dressing panels: top-left corner on the frame
    // point, scale sx, sy.
    Element panel(const std::string& name, test::Locate locate, float x, float y) const
    {
        return Element(name, std::move(locate)).at(screen.at(x, y)).anchor(0, 1).scale(screen.scale());
    }

    // Borrowed from the running scene and not owned here; it is valid as long as that scene lives.
    MainLayer* hub_ = nullptr;
};

TEST_F(PickersLayoutTest, DollAtStart)
{
    const test::LayoutTerms& t = screen;
    // The doll takes the smaller of the two scales on both axes, which keeps its proportions when
    // sx and sy differ. Offsets use the same factor, so the body's corner is at x = 121 * m and
    // 121 * m below the top.
    const float m = std::min(t.sx, t.sy);
    auto doll = parentOf(byPicture("D_tovatova-hd.png"));
    // Parts hang from their top-right corner by default; the body row replaces that with the
    // top-left one. The search stays inside the doll, which is itself found as the parent of the
    // body picture.
    auto part = [&](const char* name, test::Locate locate, float x, float y) {
        return Element(name, inside(doll, std::move(locate))).at(x * m, t.h - y * m).anchor(1, 1).scale(m);
    };
    // The hair is drawn in two layers, z 8 in front of the body and z -8 behind it, with the body
    // at 0.
    ElementTable({
        Element("doll", doll).at(1, 1).anchor(1, 1).z(0),
        part("body", byPicture("D_tovatova-hd.png"), 121, 121).anchor(0, 1).z(0).visible(true),
        part("eyes closed", byPicture("biyan-hd.png"), 290, 175).z(0).visible(false),
        part("T-shirt", byPicture("jichuchangT-hd.png"), 338, 242).z(2).visible(true),
        part("hair", byTags({1}), 386, 94).picture("1055-1-hd.png").z(8).visible(true),
        part("hair layer 2", byPicture("1055-2-hd.png"), 386, 94).z(-8).visible(true),
    }).expectOn(hub_, "doll");
    // These slots start hidden, yet their drawing order is already fixed. Together with the
    // T-shirt at 2 and the hair at 8, they use each z from 1 to 9 once.
    const struct {
        const char* name;
        int tag;
        int z;
    } parts[] = {{"dress", 2, 6}, {"coat", 3, 7}, {"top", 4, 5},   {"bottom", 5, 4},
                 {"socks", 6, 1}, {"shoes", 7, 3}, {"accessory", 8, 9}};
    std::vector<Element> rows;
    // The search is limited to the doll because small tags are not unique in the hub: the part
    // tabs carry 1 to 8 too.
    for (const auto& p : parts) rows.push_back(Element(p.name, inside(doll, byTags({p.tag}))).z(p.z).visible(false));
    ElementTable(rows).expectOn(hub_, "doll");
}

TEST_F(PickersLayoutTest, HubInDressingMode)
{
    enterDressingMode();
    const test::LayoutTerms& t = screen;
    // The strip is marked visible but still stands 246 * sx to the right; GarmentStripAndItsRows
    // expects it at 0 once a tab is picked. The doll has moved 64 design units left.
    ElementTable({
        Element("menu layer", byTags({1221})).visible(false),
        Element("right panel", ofType<ChangeClothesLayerRight>()).at(0, 0).z(0).visible(true),
        Element("strip", ofType<ChangeClothesLayerDown>()).at(246 * t.sx, 0).z(0).visible(true),
        Element("doll", parentOf(byPicture("D_tovatova-hd.png"))).at(-64 * t.sx, 0).scale(1),
    }).expectOn(hub_, "hub in dressing mode");
}

TEST_F(PickersLayoutTest, PartTabPanel)
{
    enterDressingMode();
    auto right = ofType<ChangeClothesLayerRight>();
    // The strip has a frame with the same picture as this panel's, so lookups are confined to the
    // right panel.
    auto in = [&](test::Locate locate) { return inside(right, std::move(locate)); };
    std::vector<Element> rows = {
        panel("panel frame", in(byPicture("D_fendravolilan1-hd.png")), 380, 26).z(0),
        panel("change-clothes button", in(byPicture("M_fendravoli-hd.png")), 278, 702)
            .pressed("M_fendravoli_effect-hd.png"),
        panel("OK button", in(byPicture("M_fendravoliOK-hd.png")), 285, 590)
            .pressed("M_fendravoliOK_effect-hd.png"),
        panel("background button", in(byPicture("M_bg.png")), 285, 820).tag(99).pressed("M_bg_.png"),
    };
    const struct {
        const char* name;
        const char* picture;
        const char* pressed;
        float y;
        float badgeTop;
    } tabs[] = {
        {"hair tab", "D_faxing-hd.png", "D_faxing_effect-hd.png", 66, 51},
        {"dress tab", "D_lianyiqun-hd.png", "D_lianyiqun_effect-hd.png", 175, 160},
        {"coat tab", "D_waitao-hd.png", "D_waitao_effect-hd.png", 283, 270},
        {"top tab", "D_shangyi-hd.png", "D_shangyi_effect-hd.png", 392, 379},
        {"bottom tab", "D_xiazhuang-hd.png", "D_xiazhuang_effect-hd.png", 501, 489},
        {"socks tab", "D_wazi-hd.png", "D_wazi_effect-hd.png", 608, 596},
        {"shoes tab", "D_xiezi-hd.png", "D_xiezi_effect-hd.png", 717, 705},
        {"accessory tab", "D_shipin-hd.png", "D_shipin_effect-hd.png", 827, 813},
    };
    int part = 1;
    for (const auto& tab : tabs) {
        rows.push_back(panel(tab.name, in(byPicture(tab.picture)), 395, tab.y).tag(part).pressed(tab.pressed));
        // The badges share one picture and are told apart by index, part - 1, so they must be met
        // in tab order. The hair badge is expected at 51 + 4 = 55, a little above its tab at 66.
        rows.push_back(panel(std::string(tab.name) + " badge", in(byPicture("M_new-hd.png", part - 1)), 392,
                             tab.badgeTop + 4)
                           .z(1));
        ++part;
    }
    ElementTable(rows).expectOn(hub_, "part-tab panel");
}

TEST_F(PickersLayoutTest, GarmentStripAndItsRows)
{
    enterDressingMode();
    // The tab is passed as the sender, as a tap would do. The strip needs this call before it
    // slides in and has rows to measure.
    hub_->callClothes(hub_->getRightPanel()->getTab(1));
    advance(1);
    const test::LayoutTerms& t = screen;
    auto strip = ofType<ChangeClothesLayerDown>();
    // The table is 240 * sx wide and starts that far from the right edge, so it ends flush with
    // the screen. A row's icon sits at 120 * sx, the middle of that width.
    ElementTable({
        Element("strip", strip).at(0, 0),
        panel("strip frame", inside(strip, byPicture("D_fendravolilan1-hd.png")), 380, 26).z(0),
        Element("table view", inside(strip, ofType<TableView>())).at(t.w - 240 * t.sx, t.h * 0.08f).z(0),
        Element("row icon", inside(ofType<ClothesCell>(), test::byType("Sprite")))
            .at(120 * t.sx, 60 * t.sy).scale(t.scale()),
        Element("row in-use mark", inside(ofType<ClothesCell>(), byPicture("D_use-hd.png")))
            .at(120 * t.sx, 60 * t.sy).scale(t.scale()),
    }).expectOn(hub_, "garment strip");
    TableView* table = hub_->getStrip()->getTableView();
    EXPECT_NEAR(table->getViewSize().width, 240 * t.sx, 0.01);
    EXPECT_NEAR(table->getViewSize().height, 920 * t.sy, 0.01);
}
