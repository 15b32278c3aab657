// The rate dialogue and its sibling script: what each tap shows and plays,
// the single pop after the last line, speakers outside the known keys, the
// portrait rules by display name, and the rate reward.
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Story/GuideLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/dialogue/DialogueFixture.h"

using namespace engine;

namespace {

// Takes expected lines from the string table, so the tests check which id is shown and don't
// repeat its wording.
std::string text(int id)
{
    return StringManager::getInstance()->getString(id);
}

}  // namespace

class GuideTest : public DialogueTest {
protected:
    // A scene above the list stand-in holding the rate dialogue.
    GuideLayer* openRate()
    {
        // The list goes below the dialogue's scene so that the pop after the last line has a known
        // scene to land on. A second pop would go past it and be noticed.
        list = Scene::create();
        Director::getInstance()->pushScene(list);
        frames(1);
        Scene* appraisal = Scene::create();
        GuideLayer* guide = GuideLayer::create();
        guide->setType(GuideLayerTypeRate);
        appraisal->addChild(guide);
        Director::getInstance()->pushScene(appraisal);
        frames(2);
        // Drops the sounds played while opening, so that each test sees only those of its own
        // taps.
        takeEffects();
        return guide;
    }
};

TEST_F(GuideTest, EachTapShowsTheNextLineAndTheLastPopsOnce)
{
    GuideLayer* guide = openRate();
    Scene* appraisal = running();
    EXPECT_EQ(guide->getHeroineText()->getString(), "");
    EXPECT_EQ(guide->getPartnerText()->getString(), "");
    const char* voices[] = {"voicetarupo1.wav", "voicesutovatova1.wav"};
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        tapBoard();
        bool heroine = k % 2 == 0;
        EXPECT_EQ((heroine ? guide->getHeroineText() : guide->getPartnerText())->getString(), text(500 + k));
        EXPECT_EQ((heroine ? guide->getPartnerText() : guide->getHeroineText())->getString(), "");
        EXPECT_TRUE(guide->getPartnerPortrait()->isVisible());
        std::vector<std::string> played = takeEffects();
        if (k <= 2) {
            EXPECT_EQ(played, std::vector<std::string>{voices[k - 1]});
        } else {
            EXPECT_TRUE(played.empty());
        }
        EXPECT_EQ(running(), appraisal);
    }
    // Two taps that land before the pop takes effect leave only the
    // appraisal.
    tapInOneFrame({Point(640, 1460), Point(640, 1460)});
    frames(2);
    // The tenth tap finds no line left and pops. If the second tap of that frame popped too, the
    // list would be gone and the scene below it would run.
    EXPECT_EQ(running(), list);
}

TEST_F(GuideTest, TheScriptsHoldTheirLinesInOrder)
{
    struct Case {
        GuideLayerType type;
        int firstId;
        int lines;
    };
    // The scripts use adjoining ids: the first covers 501 to 509, the second 510 to 521. A line
    // added to the first would run into the second's range.
    const Case cases[] = {{GuideLayerTypeRate, 501, 9}, {GuideLayerTypeSecond, 510, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstId);
        GuideLayer* guide = GuideLayer::create();
        guide->setType(c.type);
        ASSERT_EQ(guide->getScript()->count(), static_cast<unsigned>(c.lines));
        for (int k = 0; k < c.lines; ++k) {
            auto* line = static_cast<Dictionary*>(guide->getScript()->objectAtIndex(k));
            EXPECT_EQ(line->valueForKey("name")->getString(), k % 2 == 0 ? "tarupo" : "sutovatova");
            EXPECT_EQ(line->valueForKey("expression")->getString(), "1");
            EXPECT_EQ(line->valueForKey("content")->getString(), text(c.firstId + k));
        }
        // Each call uses up one line, so the first script gives true nine times and false on the
        // tenth call. A layer whose type was never set gives false at once.
        for (int k = 0; k < c.lines; ++k) EXPECT_TRUE(guide->nextDialog());
        EXPECT_FALSE(guide->nextDialog());
        EXPECT_FALSE(GuideLayer::create()->nextDialog());  // no script
    }
}

TEST_F(GuideTest, AnUnknownSpeakerTalksInThePartnerBoxWithoutPortrait)
{
    GuideLayer* guide = openRate();
    Dictionary* line = Dictionary::create();
    line->setObject(String::create("stranger"), "name");
    line->setObject(String::create("Hello"), "content");
    // The first tap has not come yet, so a line inserted at index 0 of the live script is shown
    // next and the original first line follows it.
    guide->getScript()->insertObject(line, 0);
    tapBoard();
    EXPECT_EQ(guide->getPartnerText()->getString(), "Hello");
    EXPECT_EQ(guide->getHeroineText()->getString(), "");
    EXPECT_FALSE(guide->getPartnerPortrait()->isVisible());
    // The line has no expression, so the voice file is named from the speaker alone.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"voicestranger.wav"});
    tapBoard();
    // The portrait is hidden only for the stranger's line; the next known speaker brings it back.
    EXPECT_TRUE(guide->getPartnerPortrait()->isVisible());
}

TEST_F(GuideTest, PortraitsChangeOnlyForSpeakersNamedInTheStringTable)
{
    GuideLayer* guide = GuideLayer::create();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    SpriteFrame* sister = frames->spriteFrameByName("jiejie2.png");
    SpriteFrame* heroine = frames->spriteFrameByName("sutovatova3.png");
    // Frames are looked up as display name plus expression, so existing frames are registered a
    // second time under such names.
    frames->addSpriteFrame(sister, text(107) + "2.png");
    frames->addSpriteFrame(heroine, text(111) + "3.png");
    Sprite* partner = guide->getPartnerPortrait();
    Point partnerAt = partner->getPosition();

    // The frame "jiejie2.png" does exist, so a lookup by key alone would have changed the
    // portrait. The display name decides.
    guide->changExpression("jiejie", "2");  // a key, not a display name
    EXPECT_EQ(partner->getPosition(), partnerAt);
    EXPECT_FALSE(partner->isFrameDisplayed(sister));

    guide->changExpression(text(107), "2");
    EXPECT_TRUE(partner->isFrameDisplayed(sister));
    EXPECT_NEAR(partner->getPositionX(), 393 / 2.0 * 2, 0.01);
    // The portrait's height is measured down from the top: 1920 - 476 / 2 * 1.84 gives 1482.08.
    EXPECT_NEAR(partner->getPositionY(), 1920 - 476 / 2.0 * 1.84, 0.01);

    guide->changExpression(text(111), "3");
    EXPECT_EQ(guide->getHeroinePortrait()->getTexture(), heroine->getTexture());
    // The frame cache is shared, so the extra names are taken out again and cannot affect later
    // tests.
    frames->removeSpriteFrameByName(text(107) + "2.png");
    frames->removeSpriteFrameByName(text(111) + "3.png");
}

TEST_F(GuideTest, TheRateRewardAddsItsTwoGarments)
{
    DicManager* manager = DicManager::shareDicManager();
    // The reward is a static call that needs no layer or running scene; its result is read back
    // through the manager.
    GuideLayer::awardWithRate();
    EXPECT_TRUE(manager->hasClotheBuyed("8051"));
    EXPECT_TRUE(manager->hasClotheBuyed("8058"));
}
