// The wardrobe's video-reward panel: the countdown against the wardrobe
// video timer, the OK and close buttons, the modal touch, and the two
// garments of a watched video, both granted with the reward and shown on a
// card each.
#include <string>

#include "Data/DicManager.h"
#include "Dressup/ClothesVideoLayer.h"
#include "Dressup/DescriptionLayer.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/cards/CardsTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

// Lets the wardrobe video timer run out. A running countdown needs the
// host's cool-down period; it is tested against the Java test host.
void setTimerElapsed()
{
    // The stamp is stored as a string and lies 10 behind the current time, so with GetTime() at
    // 1000 it reads "990". Tests that need it write it before the panel is created.
    UserDefault::getInstance()->setStringForKey("close_time", std::to_string(DicManager::GetTime() - 10));
}

MenuItem* okButton(ClothesVideoLayer* panel)
{
    // The cast is unchecked, so the tag path has to end at a MenuItem. A null result stays null
    // through it, which lets a test assert on the button before using it.
    return static_cast<MenuItem*>(test::findByTagPath(
        panel, {ClothesVideoLayer::kPanelTag, ClothesVideoLayer::kMenuTag, ClothesVideoLayer::kOkTag}));
}

MenuItem* closeButton(ClothesVideoLayer* panel)
{
    return static_cast<MenuItem*>(test::findByTagPath(
        panel, {ClothesVideoLayer::kPanelTag, ClothesVideoLayer::kMenuTag, ClothesVideoLayer::kCloseTag}));
}

Label* countdown(ClothesVideoLayer* panel)
{
    // The label hangs directly under the tagged panel node, not under the menu that holds the
    // buttons.
    return static_cast<Label*>(
        test::findByTagPath(panel, {ClothesVideoLayer::kPanelTag, ClothesVideoLayer::kCountdownTag}));
}

// Narrows the saleable garments to these ids.
void setSaleable(const std::vector<std::string>& ids)
{
    // Clearing the array can release its String objects, so ids taken from this same pool must be
    // copied into std::string before the call.
    dic()->saleClothes->removeAllObjects();
    for (const std::string& id : ids) dic()->saleClothes->addObject(String::create(id));
    // The count is kept apart from the array, so both have to change together.
    dic()->saleCount = static_cast<int>(ids.size());
}

}  // namespace

// Remembers the scene of the latest showPanel call; cards() searches only there, so showPanel has
// to run first.
class VideoPanelTest : public CardsTest {
protected:
    // A running scene with a button under `under`, and the panel over it.
    ClothesVideoLayer* showPanel(std::initializer_list<Point> under = {})
    {
        scene_ = runSceneWithButtonsAt(under);
        ClothesVideoLayer* panel = ClothesVideoLayer::create();
        scene_->addChild(panel, 7);
        frames(1);
        return panel;
    }
    // Searches the whole scene rather than the panel's children, so a card that outlived its panel
    // would still be found.
    std::vector<DescriptionLayer*> cards() const { return test::findAll<DescriptionLayer>(scene_); }

    Scene* scene_ = nullptr;
};

TEST_F(VideoPanelTest, WithTheWardrobeTimerRunOutThePanelOffersItsVideo)
{
    setTimerElapsed();
    ClothesVideoLayer* panel = showPanel();
    ASSERT_NE(okButton(panel), nullptr) << test::dumpTree(panel);
    EXPECT_FALSE(countdown(panel)->isVisible());
    EXPECT_TRUE(okButton(panel)->isVisible());
    EXPECT_TRUE(okButton(panel)->isEnabled());
    EXPECT_EQ(dic()->videoClothesLayer, panel);

    keepScreenshot("video_panel.png");
}

TEST_F(VideoPanelTest, OkAsksForVideoZeroAndThePanelSwallowsEveryOtherTouch)
{
    setTimerElapsed();
    Point below = frame(320, 900);
    ClothesVideoLayer* panel = showPanel({below});
    tap(below);
    EXPECT_EQ(buttonTaps(), 0);
    // Checked before OK is pressed, so that the command found afterwards can only come from that
    // press.
    EXPECT_FALSE(sentCommand("showVideo,0"));

    tap(centreOf(okButton(panel)));
    EXPECT_TRUE(sentCommand("showVideo,0"));
    EXPECT_TRUE(cards().empty());  // the reward comes with the host's report

    tap(centreOf(closeButton(panel)));
    EXPECT_EQ(test::find<ClothesVideoLayer>(scene_), nullptr);
    EXPECT_EQ(dic()->videoClothesLayer, nullptr);
    // The same point that gave no button tap under the panel now gives one, which proves that the
    // panel, and not a misplaced button, had stopped the first touch.
    tap(below);
    EXPECT_EQ(buttonTaps(), 1);
}

TEST_F(VideoPanelTest, AWatchedVideoGivesTwoGarmentsEachOnItsOwnCard)
{
    std::vector<std::string> pool;
    // Copies the first 40 ids, so the sale list must hold at least that many. The known size is
    // what the logged count is compared with.
    for (int i = 0; i < 40; ++i) pool.push_back(static_cast<String*>(dic()->saleClothes->objectAtIndex(i))->getString());
    setSaleable(pool);
    ClothesVideoLayer* panel = showPanel();

    // No time is advanced between this call and the checks on ownership, so the grant cannot
    // depend on the delayed card.
    dic()->videoCallBack(0);
    // Both garments are owned and announced with the reward itself.
    ASSERT_EQ(announced().size(), 2u);
    const std::string first = announced()[0];
    const std::string second = announced()[1];
    for (const std::string& id : {first, second}) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), id), pool.end());
        EXPECT_TRUE(dic()->hasClotheBuyed(id.c_str()));
    }
    EXPECT_TRUE(logs().contains("getVideoRewards clothListCanSale count = 40"));
    // The two steps bracket the delay: no card after 0.4 seconds, one after 0.6.
    advance(0.4);
    EXPECT_TRUE(cards().empty());
    advance(0.2);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0]->getGarmentId(), first);
    EXPECT_EQ(cards()[0]->getParent(), panel);

    // One tap dismisses the first card and brings up the second with no further delay. The number
    // of posts stays at 2, since showing a card announces nothing.
    tap(frame(320, 480));
    EXPECT_EQ(announced().size(), 2u);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0]->getGarmentId(), second);
    keepScreenshot("video_reward_card.png");

    tap(frame(320, 480));
    EXPECT_TRUE(cards().empty());
    // Leaves time for a third card to turn up, and none may.
    advance(1.0);
    EXPECT_EQ(announced().size(), 2u);
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(test::find<ClothesVideoLayer>(scene_), panel);
}

TEST_F(VideoPanelTest, AnOwnedGarmentIsGrantedAgainWithoutChangingTheOwnedList)
{
    ClothesVideoLayer* panel = showPanel();
    std::string id = static_cast<String*>(dic()->saleClothes->objectAtIndex(0))->getString();
    dic()->setClotheBuyed(id.c_str());
    setSaleable({id});
    // Taken after the garment became owned, so it already includes it. The id's first digit
    // selects the list: an id starting with "3" reads index 2.
    size_t ownedBefore = dic()->getBuyedArrayByClothesType(id[0] - '1')->count();

    panel->getVideoRewards(0);
    advance(0.6);
    EXPECT_EQ(dic()->getBuyedArrayByClothesType(id[0] - '1')->count(), ownedBefore);
    // With a single id in the pool both draws must return it, and each is announced although it
    // was owned already.
    EXPECT_EQ(announced(), (std::vector<std::string>{id, id}));
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0]->getGarmentId(), id);
}

TEST_F(VideoPanelTest, ARewardGivesNothingWhenNothingIsLeftOrThePanelIsGone)
{
    struct Case {
        const char* name;
        bool emptyPool;
        bool closeBeforeCard;
        bool destroy;
        size_t posts;  // garments announced
    };
    const Case cases[] = {
        {"closed before the first card", false, true, false, 2},
        {"closed before the video ends", false, false, false, 0},
        {"destroyed before the video ends", false, false, true, 0},
        {"no saleable garment", true, false, false, 0},  // last: it empties the pool
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClothesVideoLayer* panel = showPanel();
        // Announcements accumulate over the whole loop, so each case counts from its own starting
        // point: after the first case's 2 posts, the second expects the total to stay at 2.
        size_t postsBefore = announced().size();
        if (c.emptyPool) setSaleable({});
        // True only for the two middle rows. The first row closes the panel after the reward, and
        // the last keeps it open with an empty pool.
        bool beforeVideo = !c.emptyPool && !c.closeBeforeCard;
        if (beforeVideo) {
            if (c.destroy) {
                scene_->removeChild(panel);
            } else {
                panel->closeCallBack(nullptr);
            }
            // Closing and plain removal from the scene must both clear this pointer, because the
            // video's report arrives afterwards through the same manager.
            EXPECT_EQ(dic()->videoClothesLayer, nullptr);
        }
        dic()->videoCallBack(0);
        // The garments are granted by now but the card is still waiting on its delay, so closing
        // here has to cancel the card and keep the grant.
        if (c.closeBeforeCard) panel->closeCallBack(nullptr);
        advance(1.0);
        EXPECT_EQ(announced().size(), postsBefore + c.posts);
        EXPECT_TRUE(cards().empty());
        if (c.closeBeforeCard) {
            // The watched video keeps both its garments.
            ASSERT_EQ(announced().size(), postsBefore + 2);
            EXPECT_TRUE(dic()->hasClotheBuyed(announced()[postsBefore].c_str()));
            EXPECT_TRUE(dic()->hasClotheBuyed(announced()[postsBefore + 1].c_str()));
        }
    }
}

TEST_F(VideoPanelTest, ARewardWhileAScreenCoversThePanelShowsItsCardHalfASecondAfterReturning)
{
    ClothesVideoLayer* panel = showPanel();
    // Pushing covers the panel's scene without destroying it, so scene_ and the panel stay valid
    // and the manager keeps its pointer.
    Director::getInstance()->pushScene(Scene::create());
    frames(2);
    EXPECT_EQ(dic()->videoClothesLayer, panel);

    dic()->videoCallBack(0);
    ASSERT_EQ(announced().size(), 2u);
    EXPECT_TRUE(dic()->hasClotheBuyed(announced()[0].c_str()));
    EXPECT_TRUE(dic()->hasClotheBuyed(announced()[1].c_str()));
    // Four times the half-second delay passes without a card, so the wait does not run while the
    // scene is covered.
    advance(2.0);
    EXPECT_TRUE(cards().empty());

    Director::getInstance()->popScene();
    frames(2);
    // After the return the delay is still to be served: 0.3 seconds is too short, 0.6 is enough.
    advance(0.3);
    EXPECT_TRUE(cards().empty());
    advance(0.3);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0]->getGarmentId(), announced()[0]);
}
