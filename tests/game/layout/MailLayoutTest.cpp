// Where the service screens put their elements: the offer wall, the
// nickname panel, the mail list, the mail reader and the question writer.
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "LayoutTest.h"
#include "Mail/AppWallLayer.h"
#include "Mail/CursorTextField.h"
#include "Mail/LoginLayer.h"
#include "Mail/MailInfoLayer.h"
#include "Mail/MailLayer.h"
#include "Mail/MailMenu.h"
#include "Mail/MailWriteLayer.h"
#include "engine/base/Format.h"
#include "engine/input/EditBox.h"
#include "engine/input/Menu.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

// Looks captions up by id in the string table, so expected texts follow the loaded table instead
// of repeating its wording here.
std::string text(int id) { return StringManager::getInstance()->getString(id); }

}  // namespace

class MailLayoutTest : public LayoutTest {
protected:
    // The list holds raw pointers, so clear() alone would drop the mails without freeing them.
    // Each one is deleted first, and clearing then leaves the shared manager without dangling
    // pointers. A test that added no mail passes through the loop untouched.
    void TearDown() override
    {
        DicManager* manager = DicManager::shareDicManager();
        for (MailInfo* mail : manager->mailList) delete mail;
        manager->mailList.clear();
        LayoutTest::TearDown();
    }
    // The header every mailbox screen shares.
    std::vector<Element> header() const
    {
        // Returned by value, so each test can append its own rows to the copy. The menu that holds
        // the back button is left to the tests, which add it under their own row name.
        return {
            onScreen("background", byPicture("M_beijing-hd.png"), 0, 0).anchor(0, 1).z(0),
            onScreen("time bar", byPicture("M_shijianlan-hd.png"), 320, 30).anchor(0.5f, 0.5f).z(128),
            onScreen("shade", byPicture("R_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
            onScreen("back button", byPicture("fanhui-hd.png"), 14, 835).anchor(0, 1).pressed("fanhui_effect-hd.png"),
        };
    }
    // Pushes the scene over the running one (made before the scene, so no
    // frame drops the new scene before it is pushed).
    Node* push(Scene* scene)
    {
        // This push hides the base fixture's push<Screen> inside the mail tests. It answers the
        // whole running scene instead of one layer, so the tables that use it are matched from the
        // scene down.
        Director::getInstance()->pushScene(scene);
        frames(2);
        return running();
    }
};

// The wall is a layer, not a scene of its own: it is added on top of an empty running scene and
// given one frame before it is measured. The table is matched on the wall itself.
TEST_F(MailLayoutTest, OfferWall)
{
    Scene* scene = runEmptyScene();
    AppWallLayer* wall = AppWallLayer::create();
    scene->addChild(wall, 65535);
    frames(1);
    const test::LayoutTerms& t = screen;
    const std::string font = DicManager::getFontName();
    // The code box frame is written out by hand because its 8 units are taken off after scaling:
    // its left edge is at 150 * sx - 8, while the box starts at design x 150. It is also wider,
    // 320 * sx against 310 * sx.
    std::vector<Element> rows = {
        Element("banner backdrop", byPicture("banner_backdrop.png")),
        onScreen("backdrop", byPicture("R_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("frame", byPicture("R_kuang-hd.png"), 0, 118).anchor(0, 1).z(0),
        onScreen("code label picture", byPicture("DuihuanmaIcon.png"), 25, 35).anchor(0, 1).z(0),
        Element("code box frame", inside(ofType<AppWallLayer>(), test::byType("Scale9Sprite")))
            .at(150 * t.sx - 8, t.h - 52 * t.sy).anchor(0, 1).size(320 * t.sx, 80 * t.sy).z(0),
        Element("code box", ofType<EditBox>()).at(t.at(150, 52)).anchor(0, 1).size(310 * t.sx, 80 * t.sy)
            .opacity(0).z(0),
        Element("code box text", [](Node* root) -> Node* {
            // The label belongs to the edit box, so it is reached through the box. When no box is
            // found the locator yields null instead of calling getLabel() on a null pointer.
            EditBox* box = test::find<EditBox>(root);
            return box ? box->getLabel() : nullptr;
        }).font(font, 28),
        onScreen("redeem button", byPicture("B_Duihuanma-hd.png"), 500, 30).anchor(0, 1)
            .pressed("B_Duihuanma_effect-hd.png"),
        onScreen("back button", byPicture("fanhui-hd.png"), 14, 835).anchor(0, 1).pressed("fanhui_effect-hd.png"),
        Element("menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0),
    };
    // Three buttons stand in the first row and two in the second. Each caption is centred 110
    // design units below its button: 270 + 110 = 380 and 560 + 110 = 670.
    const Point places[] = {{140, 270}, {320, 270}, {500, 270}, {140, 560}, {320, 560}};
    const float captionY[] = {380, 380, 380, 670, 670};
    for (int i = 0; i < 5; ++i) {
        // Picture names count from 01 while tags count from 0, so i = 0 expects Jfq_Icon_01.png
        // with tag 0 and i = 4 expects Jfq_Icon_05.png with tag 4. The hidden buttons keep rows
        // with their full layout.
        const std::string n = engine::format("%02d", i + 1);
        const bool shown = i < 2;  // no offer wall is listed: the first two stay
        rows.push_back(Element("offer-wall button " + std::to_string(i + 1), byPicture("Jfq_Icon_" + n + ".png"))
                           .at(t.at(places[i].x, places[i].y)).anchor(0.5f, 0.5f).tag(i)
                           .scale(Point(1.25f * t.sx, 1.25f * t.sy)).pressed("Jfq_Icon_Effect_" + n + ".png")
                           .visible(shown));
        // The five captions use consecutive string ids, 402 to 406, right after 401, the
        // placeholder checked below. A caption shares the visibility of its button.
        rows.push_back(Element("caption " + std::to_string(i + 1), byText(text(402 + i)))
                           .at(t.at(places[i].x, captionY[i])).anchor(0.5f, 0.5f)
                           .scale(Point(1.25f * t.sx, 1.25f * t.sy)).z(2).font(font, 24).color(0, 0, 0)
                           .visible(shown));
    }
    ElementTable(rows).expectOn(wall, "offer wall");
    EditBox* box = test::find<EditBox>(wall);
    // A missing box ends the test here, before the pointer is used. The checks after it are
    // EXPECTs, so one wrong value does not hide the others.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPlaceHolder(), text(401));
    EXPECT_EQ(box->getMaxLength(), 20);
    EXPECT_EQ(box->getTouchPriority(), -159);
    // The locator is called directly to get the node. The cast is unchecked and relies on the back
    // button's direct parent being a Menu, which is expected to share the touch priority of the
    // code box.
    EXPECT_EQ(static_cast<Menu*>(parentOf(byPicture("fanhui-hd.png"))(wall))->getTouchPriority(), -159);
}

// Unlike the offer wall, this table is matched on the scene, so the panel's own layer lies below
// the root and gets a row for its tag, colour and opacity.
TEST_F(MailLayoutTest, NicknamePanel)
{
    Scene* scene = runEmptyScene();
    LoginLayer* panel = LoginLayer::create();
    scene->addChild(panel, 65535);
    frames(1);
    const test::LayoutTerms& t = screen;
    ElementTable({
        Element("panel layer", ofType<LoginLayer>()).tag(65535).color(0, 0, 0).opacity(0),
        onScreen("panel", byPicture("B_login-hd.png"), 72, 310).anchor(0, 1).z(0),
        Element("name box", ofType<EditBox>()).at(t.at(192, 480)).anchor(0, 1).size(380 * t.sx, 70 * t.sy).z(0),
        Element("name box text", [](Node* root) -> Node* {
            // As in the offer wall, a missing box gives null. The label is expected to hold three
            // spaces, not an empty string.
            EditBox* box = test::find<EditBox>(root);
            return box ? box->getLabel() : nullptr;
        }).font(DicManager::getFontName(), 30).color(255, 0, 0).text("   "),
        onScreen("login button", byPicture("S_login-hd.png"), 294, 595).anchor(0, 1).pressed("S_login_effect-hd.png"),
        Element("login menu", parentOf(byPicture("S_login-hd.png"))).at(0, 0),
    }).expectOn(scene, "nickname panel");
    EditBox* box = test::find<EditBox>(panel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 20);
}

TEST_F(MailLayoutTest, MailList)
{
    DicManager* manager = DicManager::shareDicManager();
    // The mails must be in the manager before MailLayer::scene() is called below. Three mails meet
    // four row slots, so rows 0 to 2 are expected visible, row 3 hidden, and the page label reads
    // 1/1. TearDown deletes them.
    for (int i = 1; i <= 3; ++i) {
        manager->mailList.push_back(new MailInfo{std::to_string(i), "system", "mail " + std::to_string(i)});
    }
    runEmptyScene();
    Node* scene = push(MailLayer::scene());
    const std::string font = DicManager::getFontName();
    std::vector<Element> rows = header();
    rows.insert(rows.end(), {
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(11),
        onScreen("list frame", byPicture("R_kuang-hd.png"), 0, 42).anchor(0, 1).z(0),
        onScreen("page plate", byPicture("page-hd.png"), 0, 0).anchor(0, 1).z(128),
        onScreen("page label", byText("1/1"), 57, 19).anchor(0.5f, 0.5f).z(128).font("Constantia", 28)
            .color(75, 54, 45),
        onScreen("call picture", byPicture("R_calltovatova-hd.png"), 104, 747).anchor(0, 1).z(0),
        onScreen("notice row", byPicture("R_notice_effect-hd.png"), 23, 73).anchor(0, 1).z(0),
        onScreen("red dot", byPicture("tips.png"), 570, 73).anchor(0, 1).z(0),
        onScreen("heroine", byPicture("M_xiaotovatova.png"), 527, 857).anchor(0.5f, 0.5f).z(0),
        Element("back menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0).z(0),
    });
    // The row tops are listed because their spacing is not quite even: 129 units from the first to
    // the second, then 130 and 130.
    const float top[] = {202, 331, 461, 591};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "mail row " + std::to_string(i);
        // Rows are told apart by their index among the MailMenu nodes, so the menus have to be met
        // in top-to-bottom order. The fourth one must exist even though it is hidden.
        rows.push_back(onScreen(name, ofType<MailMenu>(i), 23, top[i]).picture("R_mail_effect-hd.png").anchor(0, 1)
                           .z(0).visible(i < 3));
    }
    // The title's place is given as plain numbers, without the screen terms. Its text ties the
    // data to the layout: row 0 shows the first mail pushed, the one titled "mail 1".
    rows.push_back(Element("mail row 0 title", inside(ofType<MailMenu>(0), test::byType("Label"))).at(135, 60)
                       .anchor(0, 0).font(font, 26).color(0, 0, 0).text("mail 1"));
    ElementTable(rows).expectOn(scene, "mail list");
}

// The reader gets its text through scene(), so no MailInfo is put in the manager. The content is
// found by that text; the title passed along has no row in the table.
TEST_F(MailLayoutTest, MailReader)
{
    runEmptyScene();
    Node* scene = push(MailInfoLayer::scene("A title", "The content", 0));
    const test::LayoutTerms& t = screen;
    std::vector<Element> rows = header();
    // The content label keeps scale 1 and its text box grows with the screen instead: with sy =
    // 1.84 the box is 600 * 1.84 = 1104 high. Scaling the label as well would count the factor
    // twice. The task mark must be present but hidden.
    rows.insert(rows.end(), {
        onScreen("flower", byPicture("M_hua-hd.png"), 30, 20).anchor(0.5f, 0.5f).z(128),
        onScreen("task mark", byPicture("M_renwuing-hd.png"), 138, 2).anchor(1, 1).z(128).visible(false),
        onScreen("mail frame", byPicture("Mail_kuang-hd.png"), 0, 42).anchor(0, 1).z(0),
        onScreen("letter frame", byPicture("Mail_duihuakuang-hd.png"), 0, 42).anchor(0, 1).z(0),
        Element("back menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0).z(0),
        Element("content", byText("The content")).at(t.at(260, 145)).anchor(0, 1).scale(1).z(0)
            .font(DicManager::getFontName(), 26).color(0, 0, 0).box(280 * t.sx, 600 * t.sy),
    });
    ElementTable(rows).expectOn(scene, "mail reader");
}

TEST_F(MailLayoutTest, QuestionWriter)
{
    // Set before the scene is created, because the user id row expects string 2011 with this
    // number formatted into it.
    DicManager::shareDicManager()->loginUid = 4321;
    runEmptyScene();
    Node* scene = push(MailWriteLayer::scene());
    // Typed text shows in the field's own colour.
    test::find<MailWriteLayer>(scene)->getTextField()->setString("A question");
    const std::string font = DicManager::getFontName();
    std::vector<Element> rows = header();
    // The text field does the opposite of the mail reader's content: onScreen gives it the screen
    // scale, so its box stays in design units, 310 by 280. The menu around the buttons is expected
    // at scale 1, and each button carries the scale itself.
    rows.insert(rows.end(), {
        onScreen("flower", byPicture("M_hua-hd.png"), 30, 20).anchor(0.5f, 0.5f).z(128),
        onScreen("task mark", byPicture("M_renwuing-hd.png"), 138, 2).anchor(1, 1).z(128).visible(false),
        onScreen("mail frame", byPicture("Mail_kuang-hd.png"), 0, 42).anchor(0, 1).z(0),
        onScreen("letter sheet", byPicture("B_writemail-hd.png"), 102, 200).anchor(0, 1).z(0),
        onScreen("user id", byText(engine::format(text(2011).c_str(), 4321)), 340, 880).anchor(0, 1).z(0)
            .font(font, 26).color(255, 0, 0),
        onScreen("send button", byPicture("B_sendmail-hd.png"), 410, 570).anchor(0, 1)
            .pressed("B_sendmail_effect-hd.png"),
        Element("menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0).scale(1).z(0),
        onScreen("text field", ofType<CursorTextField>(), 190, 330).anchor(0, 1).z(0).font(font, 26)
            .box(310, 280).color(255, 0, 0),
    });
    ElementTable(rows).expectOn(scene, "question writer");
}
