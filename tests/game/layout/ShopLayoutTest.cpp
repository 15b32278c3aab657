// Where the wardrobe's shop page puts its header, its hanger panel and the
// twelve slots of a page.
#include "Dressup/ClothespressLayer.h"
#include "LayoutTest.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Design offsets from the hanger panel's top-left corner: x by column, y by row. They are listed
// because the spacing is uneven, 149, 149 and 148 across, 257 and 259 down. The hanger values mark
// a top-left corner.
const float kHangerX[] = {11, 160, 309, 457};
const float kHangerY[] = {72, 329, 588};
// These mark the icon's top-right corner, so they match rows anchored at (1, 1) and cannot be
// swapped with the hanger values.
const float kIconX[] = {164, 312, 461, 609};
const float kIconY[] = {136, 394, 651};

}  // namespace

class ShopLayoutTest : public LayoutTest {
protected:
    // Yields null when the page is not found, so callers assert before using it.
    ClothespressLayer* openShop(int part)
    {
        runEmptyScene();
        Director::getInstance()->pushScene(ClothespressLayer::sceneWithTag(part));
        frames(2);
        return test::find<ClothespressLayer>(running());
    }
    // A node the page hands out, as a locator.
    template <typename Getter>
    static test::Locate slotNode(ClothespressLayer* shop, Getter get, int slot)
    {
        // Calls the given getter on the page and ignores the search root. The page is captured as
        // a raw pointer, so the locator must not outlive it.
        return [shop, get, slot](Node*) -> Node* { return (shop->*get)(slot); };
    }
    Element onLayer(const char* name, const char* picture, float x, float y) const
    {
        return Element(name, byPicture(picture)).at(screen.at(x, y)).scale(screen.scale());
    }
};

TEST_F(ShopLayoutTest, HeaderAndPanel)
{
    ClothespressLayer* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    const test::LayoutTerms& t = screen;
    // The panel's unscaled height turns offsets from its top into upward y values: the rack at ph
    // - 64 hangs 64 units below the panel's top edge. Scaling is left to the panel, so nodes
    // inside it use plain numbers.
    const float ph = byPicture("W_zhezhao-hd.png")(shop)->getContentSize().height;
    auto panel = byPicture("W_zhezhao-hd.png");
    auto container = [shop](Node*) -> Node* { return shop->getPageContainer(); };
    // Inside the page container the hanger menu has z -1, which draws it behind the hook at 3 and
    // the price bar at 5. The snapshot, container and button menu have no picture to search for,
    // so they come from the page's getters.
    ElementTable({
        Element("shop page", test::ofType<ClothespressLayer>()).tag(995),
        Element("banner backdrop", byPicture("banner_backdrop.png")).z(11),
        Element("background", byPicture("M_beijing-hd.png")).at(0, 0).anchor(0, 0).scale(t.scale()).z(0),
        onLayer("top bar", "M_shijianlan-hd.png", 320, 30).anchor(0.5f, 0.5f).z(128).tag(9),
        onLayer("page strip", "page-hd.png", 0, 0).anchor(0, 1).z(128),
        Element("page label", inside(test::ofType<ClothespressLayer>(), byTags({2}))).at(t.at(57, 19))
            .anchor(0.5f, 0.5f).z(128).font("Constantia", 28).color(75, 54, 45),
        onLayer("hanger panel", "W_zhezhao-hd.png", 0, 0).anchor(0, 1).z(0),
        Element("rack", inside(panel, byPicture("W_guagoujia-hd.png"))).at(9, ph - 64).anchor(0, 1).z(1),
        Element("snapshot sprite", [shop](Node*) -> Node* { return shop->getSnapshot(); }).at(0, 0).z(2),
        Element("page container", container).at(0, 0).z(2),
        Element("hanger menu", inside(container, test::byType("Menu"))).at(0, 0).z(-1),
        Element("hook", inside(container, byPicture("W_guagou-hd.png"))).at(70, ph - 71).anchor(0, 1).z(3),
        Element("price bar", inside(container, byPicture("W_jiagelan-hd.png"))).at(22, ph - 268).anchor(0, 1)
            .z(5),
        onLayer("coins frame", "W_dajiagelan-hd.png", 363, 862).anchor(0, 1).z(4),
        Element("coins label", inside(test::ofType<ClothespressLayer>(), byTags({1}))).at(t.at(453, 888))
            .anchor(0, 1).z(4).font("AppleGothic", 34).color(0, 0, 0),
        Element("button menu", [shop](Node*) -> Node* { return shop->getButtonMenu(); }).at(0, 0).z(0).tag(-86),
        Element("back button", byPicture("fanhui-hd.png")).at(t.at(14, 835)).anchor(0, 1)
            .pressed("fanhui_effect-hd.png"),
    }).expectOn(shop, "shop page");
    // Guards the pointer for the priority check that follows.
    ASSERT_NE(shop->getButtonMenu(), nullptr);
    EXPECT_EQ(shop->getButtonMenu()->getTouchPriority(), -228);
}

TEST_F(ShopLayoutTest, TwelveSlots)
{
    ClothespressLayer* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    const float ph = byPicture("W_zhezhao-hd.png")(shop)->getContentSize().height;
    std::vector<Element> rows;
    for (int slot = 0; slot < 12; ++slot) {
        // Slots fill row by row, four to a row. Slot 6 is row 1, column 2: its hanger is at (309,
        // ph - 329), its badge at (319, ph - 359), its icon at (461, ph - 394) and its price label
        // at (401, ph - 564).
        const int row = slot / 4, column = slot % 4;
        const std::string name = "slot " + std::to_string(slot) + " ";
        const float hx = kHangerX[column], hy = kHangerY[row];
        const float ix = kIconX[column], iy = kIconY[row];
        rows.push_back(Element(name + "hanger", slotNode(shop, &ClothespressLayer::getHanger, slot))
                           .picture("W_yijiayuan_zhong-hd.png").at(hx, ph - hy).anchor(0, 1).tag(slot));
        rows.push_back(Element(name + "new badge", slotNode(shop, &ClothespressLayer::getNewBadge, slot))
                           .picture("M_new-hd.png").at(hx + 10, ph - (hy + 30)).anchor(0, 1).z(7));
        // No picture is checked here, since it depends on the garment in the slot.
        rows.push_back(Element(name + "icon", slotNode(shop, &ClothespressLayer::getIcon, slot))
                           .at(ix, ph - iy).anchor(1, 1).z(3));
        // Shares the icon's corner but lies one z higher, so it is drawn over the icon.
        rows.push_back(Element(name + "question mark", slotNode(shop, &ClothespressLayer::getQuestionMark, slot))
                           .picture("wenhao-hd.png").at(ix, ph - iy).anchor(1, 1).z(4));
        // Centred on its point, unlike the corner-anchored rows above, and at z 6 just over the
        // price bar's 5.
        rows.push_back(Element(name + "price label", slotNode(shop, &ClothespressLayer::getPriceLabel, slot))
                           .at(ix - 60, ph - (iy + 170)).anchor(0.5f, 0.5f).z(6).font("AppleGothic", 26)
                           .color(0, 0, 0));
    }
    ElementTable(rows).expectOn(shop, "shop page");
}
