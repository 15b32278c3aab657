// Where the diary puts its page, its four goal slots and an award popup.
#include "Data/DicManager.h"
#include "LayoutTest.h"
#include "Story/DiaryLayer.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

// Opens the diary over an empty scene and checks its first page slot by slot, then the popups of a
// coin award and a garment award. Elements that repeat on a page are picked by their order in the
// tree, so slot i is usually the i-th match of a picture or type. The popup tests mark a goal as
// reached before opening the diary, then pass that slot's badge to getAward() without a tap. The
// figures here are the tops of the four progress bars, counted down from the top of the frame.
const float kSlotTop[] = {214, 392, 568, 746};

// The progress label of slot t: the nth label holding an amount label.
test::Locate progressLabel(int t)
{
    // The slot number is captured by value because the locator is used after this function
    // returns. The counter moves only for labels that have a child tagged 245: for t = 1 the first
    // such label is skipped and the second returned, while the page label is never counted. Too
    // few labels give null.
    return [t](Node* root) -> Node* {
        int seen = 0;
        for (Label* label : test::findAll<Label>(root)) {
            if (label->getChildByTag(245) && seen++ == t) return label;
        }
        return nullptr;
    };
}

// The first label with this tag.
test::Locate labelTagged(int tag)
{
    // The tag alone is not enough: the award popup gives its frame, its picture and its amount the
    // same tag 999, so only labels are searched.
    return [tag](Node* root) -> Node* {
        for (Label* label : test::findAll<Label>(root)) {
            if (label->getTag() == tag) return label;
        }
        return nullptr;
    };
}

}  // namespace

class DiaryLayoutTest : public LayoutTest {
protected:
    DiaryLayer* open()
    {
        runEmptyScene();
        // The result is null when the pushed scene holds no diary, so the tests assert it first.
        return push<DiaryLayer>(DiaryLayer::scene());
    }
};

TEST_F(DiaryLayoutTest, FirstPage)
{
    DiaryLayer* diary = open();
    ASSERT_NE(diary, nullptr);
    const test::LayoutTerms& t = screen;
    // Kept in a vector, not passed as a fixed list, because the loop below adds the rows of the
    // four slots.
    std::vector<Element> rows = {
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        onScreen("background", byPicture("M_beijing-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("title bar", byPicture("M_shijianlan-hd.png"), 320, 30).anchor(0.5f, 0.5f).z(128),
        onScreen("mask", byPicture("N_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("diary backdrop", byPicture("N_rijibeijing-hd.png"), 625, 58).anchor(1, 1).z(0),
        onScreen("page frame", byPicture("page-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("page label", test::byText("1/8"), 57, 17.5f).anchor(0.5f, 0.5f).z(128).font("Constantia", 28)
            .color(75, 54, 45),
        Element("badge menu", parentOf(byPicture("bage_kong-hd.png"))).at(0, 0).z(1),
        onScreen("back button", byPicture("fanhui-hd.png"), 14, 835).anchor(0, 1).pressed("fanhui_effect-hd.png"),
        Element("back menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0),
    };
    // Each array holds one value per slot. The spacing is not even (the badges are 174, 178 and
    // 176 apart), so the places can't be worked out from a single step.
    const float badgeY[] = {84, 258, 436, 612};
    const float newY[] = {82, 260, 436, 616};
    const float labelY[] = {202, 380, 556, 734};
    const float pictureY[] = {175.5f, 352.5f, 529.5f, 706.5f};
    // Slots 1 and 2 expect the same picture, which the award row has to allow for.
    const char* awards[] = {"jinbi-hd.png", "xiaoxiaojinbi-hd.png", "xiaoxiaojinbi-hd.png", "xiaojinbi-hd.png"};
    for (int i = 0; i < 4; ++i) {
        const std::string slot = "slot " + std::to_string(i) + " ";
        const float y = kSlotTop[i];
        rows.push_back(onScreen(slot + "goal picture", byPicture("rj_" + std::to_string(i + 1) + "-hd.png"), 319.5f,
                                pictureY[i])
                           .anchor(0.5f, 0.5f).z(0));
        // The badge's tag must equal its slot index, and its pressed picture is the same as its
        // normal one.
        rows.push_back(onScreen(slot + "award badge", byPicture("bage_kong-hd.png", i), 621, badgeY[i])
                           .anchor(1, 1).tag(i).pressed("bage_kong-hd.png"));
        rows.push_back(onScreen(slot + "bar background", byPicture("N_jindutiao_kong-hd.png", i), 406, y)
                           .anchor(1, 1).z(0));
        rows.push_back(onScreen(slot + "progress bar", ofType<ProgressTimer>(i), 406, y).anchor(1, 1).z(0));
        rows.push_back(onScreen(slot + "new mark", byPicture("M_new-hd.png", i), 72, newY[i]).anchor(1, 1).z(0));
        // Coin goals: the picture moves 10 up to make room for the amount;
        // the large coin picture is drawn smaller.
        const bool big = i == 0;
        // Slot 2 takes the second match, because the first one with that picture belongs to slot
        // 1. In slot 0 the picture's centre is at 214 - 49 = 165, and its scale is 0.9 * sx on
        // both axes, so it is not stretched.
        rows.push_back(Element(slot + "award picture", byPicture(awards[i], i == 2 ? 1 : 0))
                           .at(t.at(546, y - 49)).anchor(0.5f, 0.5f).z(0)
                           .scale(big ? Point(0.9f * t.sx, 0.9f * t.sx) : t.scale()));
        rows.push_back(onScreen(slot + "progress label", progressLabel(i), 406, labelY[i]).anchor(0, 1).z(0)
                           .font("Constantia", 13).color(75, 54, 45));
        // The amount is a child of the progress label, so its position is relative to that label
        // and takes no screen factor.
        rows.push_back(Element(slot + "amount", inside(progressLabel(i), byTags({245}))).at(150, -2).z(30)
                           .font("Constantia", 21).color(75, 54, 45));
        // The icon's place derives from the amount's (150, -2): 0.85 * 150 - 20 = 107.5 and 0.85 *
        // -2 - 2 = -3.7, again in the progress label's frame.
        rows.push_back(Element(slot + "coin icon", inside(progressLabel(i), byTags({246})))
                           .picture("Lottery_Coin_Icon.png").at(0.85f * 150 - 20, 0.85f * -2 - 2).scale(0.7f).z(30)
                           .visible(true));
    }
    ElementTable(rows).expectOn(diary, "diary");
}

TEST_F(DiaryLayoutTest, CoinAwardPopup)
{
    // Goal 1 belongs to slot 0 of the first page. It is marked before the diary opens, so the page
    // is built with the goal already reached.
    DicManager::shareDicManager()->setAchieveMentType(AchieveMentReached, 1);
    DiaryLayer* diary = open();
    ASSERT_NE(diary, nullptr);
    diary->getAward(byPicture("bage_kong-hd.png", 0)(diary));
    frames(1);
    // The popup's parts share z 2 and tag 999, so the rows find them by picture or, for the
    // amount, by type and tag together.
    ElementTable({
        onScreen("popup frame", byPicture("P_jianglikuang-hd.png"), 554, 314).anchor(1, 1).z(2).tag(999),
        onScreen("coin picture", byPicture("P_jianglicoin-hd.png"), 120, 434).anchor(0, 1).z(2).tag(999),
        onScreen("amount", labelTagged(999), 174, 440).anchor(0.5f, 0.5f).z(2).font("AppleGothic", 24)
            .color(0, 0, 0),
    }).expectOn(diary, "diary award popup");
}

TEST_F(DiaryLayoutTest, GarmentAwardPopup)
{
    // Goal 12 (the last slot of page 3) gives two garments.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon8-hd.plist");
    DicManager::shareDicManager()->setAchieveMentType(AchieveMentReached, 12);
    DiaryLayer* diary = open();
    ASSERT_NE(diary, nullptr);
    // With four goals to a page, goal 12 has (12 - 1) / 4 = 2 pages before it and is slot (12 - 1)
    // % 4 = 3 there. This gives the two page turns and the badge index 3 below.
    diary->nextpage();
    diary->nextpage();
    diary->getAward(byPicture("bage_kong-hd.png", 3)(diary));
    frames(1);
    // This award shows two garment icons, found by their frame names, in place of the coin picture
    // and the amount.
    ElementTable({
        onScreen("popup frame", byPicture("P_jianglikuang-hd.png"), 554, 314).anchor(1, 1).z(2).tag(999),
        onScreen("first garment", test::byFrame("icon8014.png"), 246, 388).anchor(1, 1).z(2).tag(999),
        onScreen("second garment", test::byFrame("icon8047.png"), 390, 388).anchor(1, 1).z(2).tag(999),
    }).expectOn(diary, "diary award popup");
}
