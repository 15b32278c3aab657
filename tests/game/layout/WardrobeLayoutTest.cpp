// Where the wardrobe's category screen and its video-reward panel put their
// elements.
#include "Dressup/ClothesVideoLayer.h"
#include "Dressup/ClothespressMenuLayer.h"
#include "LayoutTest.h"
#include "Platform/AdManager.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

// Two coordinate systems meet in these tests. Nodes directly on the layer are placed and scaled
// through the screen terms, while nodes inside a panel use that panel's own unscaled coordinates.
class WardrobeLayoutTest : public LayoutTest {
protected:
    // Opens the screen with videos offered, so the video panel is on it.
    Node* openWardrobe()
    {
        // The ad manager is initialised before the scene is built, because the wardrobe has to
        // find videos on offer while it puts its elements together.
        AdManager::getInstance()->onInitialized("PS=0");
        runEmptyScene();
        return push<ClothespressMenuLayer>(ClothespressMenuLayer::scene());
    }
    // A sprite on the screen's layer: scaled (sx, sy).
    Element onLayer(const char* name, const char* picture, float x, float y) const
    {
        // Takes frame coordinates counted from the top left and lets the screen terms convert
        // them. The Element is returned by value, so a caller can chain the anchor, order and tag
        // that differ between elements.
        return Element(name, byPicture(picture)).at(screen.at(x, y)).scale(screen.scale());
    }
};

TEST_F(WardrobeLayoutTest, CategoryScreen)
{
    Node* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    // A locator is a function from a root to a node, so it can be called directly. The node is
    // needed here for its real height, on which the expected positions of its children depend.
    Node* panelNode = byPicture("W_zhezhao-hd.png")(wardrobe);
    ASSERT_NE(panelNode, nullptr);
    const float ph = panelNode->getContentSize().height;
    auto panel = byPicture("W_zhezhao-hd.png");
    auto inPanel = [&](const std::string& name, test::Locate locate, float x, float y) {
        // Positions are written from the panel's top and flipped here: the rack at y = 64 is
        // expected at ph - 64. No scale is applied, since the children are placed in the panel's
        // own coordinates.
        return Element(name, inside(panel, std::move(locate))).at(x, ph - y);
    };
    std::vector<Element> rows = {
        Element("screen", ofType<ClothespressMenuLayer>()).tag(993),
        onLayer("background", "M_beijing-hd.png", 0, 0).anchor(0, 1).z(0),
        onLayer("top bar", "M_shijianlan-hd.png", 320, 30).anchor(0.5f, 0.5f).z(128).tag(9),
        onLayer("flower", "M_hua-hd.png", 30, 20).anchor(0.5f, 0.5f).z(128),
        onLayer("task mark", "M_renwuing-hd.png", 138, 2).anchor(1, 1).z(128),
        onLayer("hanger panel", "W_zhezhao-hd.png", 0, 0).anchor(0, 1).z(0),
        inPanel("rack", byPicture("W_guagoujia-hd.png"), 9, 64).anchor(0, 1).z(1),
        // The hangers are placed in the panel's frame, so their menu sits at
        // the panel's origin.
        Element("hanger menu", inside(panel, test::byType("Menu"))).at(0, 0).z(2),
        inPanel("hook", byPicture("W_guagou-hd.png"), 70, 71).anchor(0, 1).z(3),
        onLayer("bow", "W_jiejie-hd.png", 0, 614).anchor(0, 1).z(6),
        onLayer("coins frame", "W_dajiagelan-hd.png", 363, 862).anchor(0, 1).z(4).visible(false),
        Element("coins label", inside(ofType<ClothespressMenuLayer>(), byTags({1})))
            .at(screen.at(453, 888)).anchor(0, 1).z(4).font("AppleGothic", 34).color(0, 0, 0).visible(false),
        Element("free-gift button", byPicture("X_lihe_xiao-hd.png")).at(screen.at(612, 848)).anchor(1, 1)
            .pressed("X_lihe_da-hd.png"),
        Element("back button", byPicture("fanhui-hd.png")).at(screen.at(14, 835)).anchor(0, 1)
            .pressed("fanhui_effect-hd.png"),
        Element("video panel", ofType<ClothesVideoLayer>()).z(7),
    };
    // Left edges of the four hanger columns. Both rows of hangers use the same columns.
    const float hangerX[] = {11, 160, 309, 457};
    // Right edges of the labels, which are anchored at (1, 1). That is why each value is larger
    // than the hanger's x in the same column.
    const float labelX[] = {151, 300, 450, 598};
    // The order matters: the index in this array is the part number, which is also the tag
    // expected on the label.
    const char* labels[] = {"W_faxing-hd.png", "W_lianyiqun-hd.png", "W_waitao-hd.png", "W_shangyi-hd.png",
                            "W_xiazhuang-hd.png", "W_wazi-hd.png", "W_xiezi-hd.png", "W_shipin-hd.png"};
    // Parts 0 to 3 fill the top row and 4 to 7 the bottom one. Part 5 is column 1 of the bottom
    // row, so its hanger is expected at (160, 329) and its label at (300, 403), both from the
    // panel's top.
    for (int part = 0; part < 8; ++part) {
        const bool top = part < 4;
        // Hanger and label of a part share one tag, so the search for the hanger is narrowed to
        // the menu. The label is found by its picture instead.
        rows.push_back(inPanel("hanger " + std::to_string(part),
                               inside(test::byType("Menu"), byTags({part})), hangerX[part % 4], top ? 72 : 329)
                           .picture("W_yijiayuan_zhong-hd.png").anchor(0, 1));
        rows.push_back(inPanel(std::string("part label ") + labels[part], byPicture(labels[part]),
                               labelX[part % 4], top ? 147 : 403)
                           .anchor(1, 1).z(3).tag(part));
    }
    ElementTable(rows).expectOn(wardrobe, "wardrobe category screen");
}

TEST_F(WardrobeLayoutTest, VideoRewardPanel)
{
    Node* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    auto video = ofType<ClothesVideoLayer>();
    // The panel picture is looked up first because its size gives the expected places of the
    // buttons and the label.
    Node* base = inside(video, byPicture("watch_video_base.png"))(wardrobe);
    ASSERT_NE(base, nullptr);
    const Size p = base->getContentSize();
    // The button positions are multiples of the buttons' own picture sizes, so the sizes are read
    // from the textures. With an OK picture 100 high, the button's middle would be at 95 and the
    // countdown's at 155.
    const Size ok = TextureCache::getInstance()->addImage("ok_up.png")->getContentSize();
    const Size close = TextureCache::getInstance()->addImage("close_up.png")->getContentSize();
    // Searches below the panel picture within the video layer. The wardrobe has a menu of its own
    // for the hangers, so a search by type from the root could find the wrong one.
    auto in = [&](test::Locate locate) { return inside(video, inside(byPicture("watch_video_base.png"), std::move(locate))); };
    // The panel picture is placed by fractions of the screen and scaled. What lies inside it is
    // placed in its unscaled size, so those rows name no scale.
    ElementTable({
        Element("panel picture", inside(video, byPicture("watch_video_base.png")))
            .at(screen.w * 0.5f, screen.h * 0.65f).anchor(0.5f, 0.5f).scale(screen.scale()).z(0),
        Element("OK button", in(byPicture("ok_up.png"))).at(p.width / 2, 0.95f * ok.height).anchor(0.5f, 0.5f)
            .pressed("ok_down.png"),
        Element("close button", in(byPicture("close_up.png")))
            .at(p.width - 0.45f * close.width, p.height - 0.75f * close.height).anchor(0.5f, 0.5f)
            .pressed("close_down.png"),
        Element("menu", in(test::byType("Menu"))).at(0, 0),
        Element("countdown label", in(test::byType("Label"))).at(p.width / 2, 1.55f * ok.height)
            .anchor(0.5f, 0.5f).font("Artial", 30).color(0, 0, 0),
        Element("banner backdrop", inside(video, byPicture("banner_backdrop.png"))),
    }).expectOn(wardrobe, "video-reward panel");
}
