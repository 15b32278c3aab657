// Where the title screen and the hub put their elements, the hub in its
// normal state and in dressing mode.
#include "Common/Config/GameConfigs.h"
#include "Data/DicManager.h"
#include "Dressup/MainLayer.h"
#include "Dressup/TitleLayer.h"
#include "LayoutTest.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

// Compares the title screen and the hub with tables of expected elements. The title runs without a
// loaded game state, while the hub's class keeps the LayoutTest default and quiets the hub's entry
// after the base set-up. showHub() runs a new hub scene and finds its layer, and button() supplies
// the columns the hub's buttons share, so a row states only its pictures, its corner and what is
// special about it. The last test builds the hub while a global switch is on and puts the switch
// back at once.
class TitleLayoutTest : public LayoutTest {
protected:
    bool loadsGameState() const override { return false; }
};

TEST_F(TitleLayoutTest, LogoArtAndStar)
{
    runScene(TitleLayer::scene());
    const test::LayoutTerms& t = screen;
    // The logo is scaled from the full screen size and not from sx and sy: a 640 by 960 screen
    // gives 1.1 across and 0.92 * 1.1 = 1.012 down. The art behind it uses sx and sy with the same
    // factor of 1.1.
    ElementTable({
        Element("title layer", ofType<TitleLayer>()).z(1).color(255, 255, 255),
        Element("logo", byPicture("VelkLogo.png"))
            .at(t.w * 0.5f, t.h * 0.5f).scale(Point(t.w / 640 * 1.1f, t.h / 960 * 0.92f * 1.1f)).z(200),
        Element("title art", byPicture("B_biaotijiemian-hd.jpg"))
            .at(t.w * 0.5f, t.h * 0.5f).scale(Point(t.sx * 1.1f, t.sy * 1.1f)).z(0),
        Element("star", byPicture("B_biaotixingxing-hd.png")).at(t.at(270, 710)).scale(t.scale()).z(0),
    }).expectOn(running(), "title");
}

class HubLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Has to be done before showHub() builds the hub, so it belongs in the set-up and not in
        // the tests.
        quietHubEntry();
    }
    MainLayer* showHub()
    {
        runScene(MainLayer::scene());
        // Null when the running scene holds no hub layer, so each test asserts the result before
        // using it.
        return test::find<MainLayer>(running());
    }
    // A button of the hub: top-left corner on the frame point, scale sx, sy.
    Element button(const char* name, const char* picture, const char* pressed, float x, float y) const
    {
        // The button is found by its normal picture. Tag and visibility are left open and so go
        // unchecked unless the caller adds them to the returned row.
        return Element(name, byPicture(picture)).at(screen.at(x, y)).anchor(0, 1).scale(screen.scale())
            .pressed(pressed);
    }
};

TEST_F(HubLayoutTest, NormalState)
{
    MainLayer* hub = showHub();
    ASSERT_NE(hub, nullptr);
    const test::LayoutTerms& t = screen;
    const float m = std::min(t.sx, t.sy);
    // Sizes are read from the pictures themselves, so the rows derived from them follow the art.
    // The video label sits inside the button, yet its height comes from the menu frame: a frame
    // 400 high puts it at 400 * 0.015 = 6.
    Size videoButton = pictureSize("main_video_up.png");
    Size menuFrame = pictureSize("M_kuang-hd.png");
    // The backdrop is stretched to fill the band exactly: a picture 100 high in a band of 50 gets
    // a y scale of 0.5.
    Size backdrop = pictureSize("banner_backdrop.png");
    // The video and mail buttons share one place, and only the video button is expected to show.
    // Both badges use "tips.png" and are told apart by order, mail first and diary second; the 102
    // between them matches the 102 between their buttons. The flower is placed with the smaller
    // factor m on both axes, so its distances from the top-left corner stay in proportion.
    ElementTable({
        Element("banner backdrop", byPicture("banner_backdrop.png"))
            .at(320 * t.sx, t.band() / 2).scale(Point(t.sx, t.band() / backdrop.height)).z(0),
        Element("background", byTags({1})).picture("M_beijing-hd.png").at(t.at(320, 960))
            .anchor(0.5f, 0).scale(t.scale()).z(0),
        Element("time bar", byTags({9})).picture("M_shijianlan-hd.png").at(t.at(320, 30))
            .anchor(0.5f, 0.5f).scale(t.scale()).z(128),
        Element("flower", byPicture("M_hua-hd.png")).at(30 * m, t.h - 20 * m).anchor(0.5f, 0.5f).scale(m)
            .z(128),
        Element("task mark", byPicture("M_renwuing-hd.png")).at(t.at(138, 2)).anchor(1, 1)
            .scale(t.scale()).z(128),
        Element("menu layer", byTags({1221})).z(0),
        Element("frame", inside(byTags({1221}), byPicture("M_kuang-hd.png"))).at(t.at(362, 35))
            .anchor(0, 1).scale(Point(t.sx, t.sy * 1.6f)),
        button("task button", "M_renwu-hd.png", "M_renwu_effct-hd.png", 379, 130).tag(12),
        button("wardrobe button", "M_yichu-hd.png", "M_yichu_effect-hd.png", 379, 232).tag(13),
        button("diary button", "M_riji-hd.png", "M_riji_effect-hd.png", 379, 334).tag(14),
        button("video button", "main_video_up.png", "main_video_down.png", 379, 436),
        Element("video label", inside(byPicture("main_video_up.png"), test::byType("Label")))
            .at(videoButton.width / 2, menuFrame.height * 0.015f).font("Artial", 30).color(0, 0, 0),
        button("mail button", "M_mail-hd.png", "M_mail_effect-hd.png", 379, 436).tag(20).visible(false),
        button("settings button", "M_xuanxiang-hd.png", "M_xuanxiang_effect-hd.png", 527, 811).tag(16),
        // No more-games view is offered without the host's parameters.
        button("more-games button", "M_moregame_effect-hd.png", "M_moregame-hd.png", -17, 811).visible(false),
        button("change-clothes button", "M_fendravoli-hd.png", "M_fendravoli_effect-hd.png", 522, 702)
            .tag(17),
        Element("music toggle", inside(byTags({1221}), test::byType("MenuItemToggle")))
            .at(t.at(445, 823)).anchor(0, 1).scale(t.scale()).tag(18),
        button("help button", "M_shuoming-hd.png", "M_shuoming_effect-hd.png", 365, 823).tag(19),
        // The pack holds "tongyongkuang.png": the statement button shows.
        button("statement button", "M_statement-hd.png", "M_statement_effect-hd.png", 285, 823).visible(true),
        Element("settings sub-menu", parentOf(byPicture("M_shuoming-hd.png"))).at(0, 0).visible(false),
        Element("mail badge", byPicture("tips.png", 0)).at(t.at(562, 452)).anchor(0, 1)
            .scale(Point(0.5f * t.sx, 0.5f * t.sy)).visible(false),
        Element("diary badge", byPicture("tips.png", 1)).at(t.at(562, 350)).anchor(0, 1)
            .scale(Point(0.5f * t.sx, 0.5f * t.sy)).visible(true),
        Element("new badge", byPicture("M_gantanhao-hd.png")).at(t.at(484, 703)).anchor(0, 1)
            .scale(t.scale()).z(0),
    }).expectOn(hub, "hub");
}

TEST_F(HubLayoutTest, SettingsWithTheMirrorOn)
{
    GameConfigs::getInstance()->setWechatOn(true);
    // The hub must be built while the switch is on. The table is compared after it is off again,
    // so it checks what was settled during building. The statement button, which the normal state
    // shows, is expected to be hidden here.
    MainLayer* hub = showHub();
    // Turned off ahead of the assertion: a fatal failure leaves the test at once and would
    // otherwise leave the switch on for the tests that follow.
    GameConfigs::getInstance()->setWechatOn(false);
    ASSERT_NE(hub, nullptr);
    // The camera stays off for good; the statement follows the ad policy,
    // which is off without the host's parameters.
    ElementTable({
        button("camera button", "M_xiangji-hd.png", "M_xiangji_effect-hd.png", 285, 823).tag(19).visible(false),
        button("help button", "M_shuoming-hd.png", "M_shuoming_effect-hd.png", 365, 823).tag(19),
        button("statement button", "M_statement-hd.png", "M_statement_effect-hd.png", 285, 823).visible(false),
    }).expectOn(hub, "hub with the mirror on");
}
