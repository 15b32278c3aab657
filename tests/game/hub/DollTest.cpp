// The doll and the outfit: what each garment shows and hides, the z rules,
// the outfit a task stores for "GetMatch", undressing for an appraisal and
// the eye blink.
#include <cstdio>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/ClothesCell.h"
#include "Dressup/Doll.h"
#include "Dressup/MainLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "tests/game/hub/HubTest.h"

using namespace engine;

namespace {

// The shown garment layers as "part.layer" pieces, in part order.
std::string shownLayers(Doll* doll)
{
    // layer() returns null where a part has fewer than three layers, as part 4 does for layer 2,
    // so absent and hidden layers are skipped alike. The start outfit reads "1.1 1.2".
    std::string text;
    for (int part = 1; part <= Doll::kPartCount; ++part) {
        for (int number = 1; number <= 3; ++number) {
            Sprite* sprite = doll->layer(part, number);
            if (!sprite || !sprite->isVisible()) continue;
            if (!text.empty()) text += " ";
            text += std::to_string(part) + "." + std::to_string(number);
        }
    }
    return text;
}

// One tap on a strip row: the garment and whether the row ends selected.
struct Step {
    // The first digit is the part: "2002" belongs to part 2, the dress.
    const char* id;
    // The selected state after the tap, so false means the garment was tapped off.
    bool on;
};

// One row of the dressing table: taps made in order on a new hub, and what the doll and the outfit
// record must show after the last one.
struct DressCase {
    const char* name;
    std::vector<Step> steps;
    const char* layers;  // shown garment layers afterwards
    const char* outfit;  // getMatchDic afterwards
    bool tshirt;
};

// Submits the hub's present outfit for a task. The notification carries the task's record turned
// into a dictionary, and the result is read back from DicManager.
void postMatchFor(int task)
{
    NTask* record = DicManager::shareDicManager()->getNTaskByIndex(task);
    NotificationCenter::getInstance()->postNotification("GetMatch", record->revertToDictionary());
}

}  // namespace

TEST_F(HubTest, TheDollStartsInTheTshirtAndTheDefaultHair)
{
    showHub();
    Doll* doll = hub_->getDoll();
    EXPECT_EQ(shownLayers(doll), "1.1 1.2");
    EXPECT_TRUE(doll->tshirt()->isVisible());
    EXPECT_FALSE(doll->closedEyes()->isVisible());
    // The default hair is shown but not yet recorded; the outfit dictionary appears with the first
    // change.
    EXPECT_EQ(hub_->getMatchDic(), nullptr);
    // A part's first layer lies in front of the body and its further layers behind it, with the
    // same number negated: the dress has 6, -6 and -6. The T-shirt at 2 falls between the socks at
    // 1 and the shoes at 3.
    struct Z {
        int part, layer, z;
    } zs[] = {{1, 1, 8}, {1, 2, -8}, {2, 1, 6}, {2, 2, -6}, {2, 3, -6}, {3, 1, 7}, {3, 2, -7}, {4, 1, 5},
              {5, 1, 4}, {6, 1, 1},  {7, 1, 3},  {7, 2, -3}, {8, 1, 9},  {8, 2, -9}};
    for (const Z& z : zs) EXPECT_EQ(doll->layer(z.part, z.layer)->getZOrder(), z.z) << z.part << "." << z.layer;
    EXPECT_EQ(doll->tshirt()->getZOrder(), 2);
    EXPECT_EQ(doll->layer(4, 2), nullptr);
    // A part's first layer carries the part number as its tag, so it can also be found through the
    // node tree.
    EXPECT_EQ(doll->getChildByTag(Doll::kDress), doll->layer(Doll::kDress, 1));
}

// Dress and top replace each other, and a dress also removes the bottom. The T-shirt is hidden by
// a dress or a top and returns when neither is worn. Layers that the new garment lacks must be
// hidden, or pictures of the previous one would stay on the doll.
TEST_F(HubTest, GarmentSequencesShowHideAndRecordTheRightParts)
{
    // The default hair 1055 enters the record with the first garment of another part. Tapping hair
    // off still wears it, so "1001" with false gives toufa=1001 and not an empty record.
    const DressCase cases[] = {
        {"dress over top and bottom", {{"4001", true}, {"5001", true}, {"2002", true}}, "1.1 1.2 2.1",
         "toufa=1055,lianyiqun=2002", false},
        {"top after a dress", {{"2002", true}, {"4001", true}}, "1.1 1.2 4.1", "toufa=1055,shangyin=4001", false},
        {"hair never comes off", {{"1001", false}}, "1.1 1.2", "toufa=1001", true},
        {"single-picture hair drops layer 2", {{"1002", true}}, "1.1", "toufa=1002", true},
        {"dress of three layers", {{"2014", true}}, "1.1 1.2 2.1 2.2 2.3", "toufa=1055,lianyiqun=2014", false},
        {"dress of two layers", {{"2001", true}}, "1.1 1.2 2.1 2.2", "toufa=1055,lianyiqun=2001", false},
        {"three layers then two", {{"2014", true}, {"2001", true}}, "1.1 1.2 2.1 2.2", "toufa=1055,lianyiqun=2001",
         false},
        {"the only dress taken off", {{"2002", true}, {"2002", false}}, "1.1 1.2", "toufa=1055", true},
        {"a coat off over a top", {{"4001", true}, {"3002", true}, {"3002", false}}, "1.1 1.2 4.1",
         "toufa=1055,shangyin=4001", false},
        {"socks and shoes leave the T-shirt", {{"6001", true}, {"7001", true}}, "1.1 1.2 6.1 7.1 7.2",
         "toufa=1055,wazi=6001,xiezi=7001", true},
    };
    for (const DressCase& c : cases) {
        // A new hub for each case, so no garment is carried over from the one before.
        showHub();
        for (const Step& step : c.steps) wear(step.id, step.on);
        Doll* doll = hub_->getDoll();
        EXPECT_EQ(shownLayers(doll), c.layers) << c.name;
        EXPECT_EQ(outfitText(hub_->getMatchDic()), c.outfit) << c.name;
        EXPECT_EQ(doll->tshirt()->isVisible(), c.tshirt) << c.name;
    }
}

TEST_F(HubTest, TheHairRowStaysSelectedAndGarmentsTakeTheirRecordPlace)
{
    showHub();
    // The cell arrives unselected, as if the player had tapped the worn hair off; changeClothes
    // has to select it again.
    ClothesCell* hair = garmentCell("1001", false);
    hub_->changeClothes(hair);
    EXPECT_TRUE(hair->isSelected());
    wear("2001");
    Sprite* dress = hub_->getDoll()->layer(Doll::kDress, 1);
    // "position" of 2001 in the catalogue, scaled by the doll scale 1.84.
    Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName("2001");
    float x = 0, y = 0;
    // Both numbers must be read, or the position checks would compare against the zeros above.
    ASSERT_EQ(std::sscanf(record->valueForKey("position")->getCString(), "%f,%f", &x, &y), 2);
    EXPECT_FLOAT_EQ(dress->getPosition().x, x * 1.84f);
    // The record counts y from the top and the scene from the bottom, hence the subtraction from
    // the screen height of 1920.
    EXPECT_FLOAT_EQ(dress->getPosition().y, 1920 - y * 1.84f);
    EXPECT_FLOAT_EQ(dress->getScaleX(), 1.84f);
}

// Some garments leave the normal place of their part. Part 8 normally has 9 and part 5 has 4, but
// 8023 goes behind the doll at -10 and 5039 in front at 10.
TEST_F(HubTest, AccessoriesAndBottomsTakeTheirOwnZ)
{
    showHub();
    struct Case {
        const char* id;
        int z;
    } cases[] = {{"8067", 1},  {"8023", -10}, {"8027", -10}, {"8061", 11}, {"8068", 11}, {"8050", 7},
                 {"8049", 7},  {"8058", 7},   {"8001", 7},   {"8026", 7},  {"8030", 9},  {"8003", 9},
                 {"5039", 10}, {"5005", 2},   {"5008", 2},   {"5001", 4}};
    // The cases share one hub, so a z set for one accessory must be replaced by the next: 8061 at
    // 11 follows 8027 at -10.
    for (const Case& c : cases) {
        // The part comes from the id's first character, so "8067" gives 8.
        int part = c.id[0] - '0';
        wear(c.id);
        EXPECT_EQ(hub_->getDoll()->layer(part, 1)->getZOrder(), c.z) << c.id;
        // The rule itself and the layer it was applied to must agree.
        EXPECT_EQ(Doll::garmentZ(part, c.id), c.z) << c.id;
    }
}

// Without a catalogue record the change is refused before anything is touched: no outfit
// dictionary is created, the dress part stays unworn and the refusal is logged.
TEST_F(HubTest, AGarmentWithoutARecordChangesNothing)
{
    showHub();
    ClothesCell* cell = garmentCell("2999", true);
    hub_->changeClothes(cell);
    EXPECT_EQ(hub_->getMatchDic(), nullptr);
    EXPECT_FALSE(hub_->getDoll()->isWorn(Doll::kDress));
    EXPECT_TRUE(logs().contains("cannot put on garment '2999'"));
}

TEST_F(HubTest, SaveMatchStoresACopyAndLevelOneOnlyForTheSameOutfit)
{
    showHub();
    DicManager* dic = DicManager::shareDicManager();
    // Submitted before any garment was changed, so there is no outfit yet: nothing is stored, the
    // level stays 0 and no clothes are reported.
    postMatchFor(1);
    EXPECT_EQ(outfitText(dic->getBestMatchAtIndex(1)), "");
    EXPECT_EQ(dic->getNTaskByIndex(1)->level->getValue(), 0);
    EXPECT_FALSE(dic->matchHasClothes);

    wear("2001");
    wear("7001");
    struct Submission {
        const char* change;  // garment put on before submitting, or null
        int level;
        // The stored outfit expected after this submission, whether or not it changed.
        const char* stored;
    } submissions[] = {
        {nullptr, 0, "toufa=1055,lianyiqun=2001,xiezi=7001"},
        {nullptr, 1, "toufa=1055,lianyiqun=2001,xiezi=7001"},
        {"7002", 0, "toufa=1055,lianyiqun=2001,xiezi=7002"},
        {nullptr, 1, "toufa=1055,lianyiqun=2001,xiezi=7002"},
    };
    // The level is 1 only when the submission equals the outfit already stored. The first one
    // stores and gives 0, the repeat gives 1, changing the shoes to 7002 gives 0 again, and
    // repeating that gives 1.
    for (const Submission& s : submissions) {
        if (s.change) wear(s.change);
        postMatchFor(1);
        EXPECT_EQ(dic->getNTaskByIndex(1)->level->getValue(), s.level) << s.stored;
        EXPECT_EQ(outfitText(dic->getBestMatchAtIndex(1)), s.stored);
        EXPECT_TRUE(dic->matchHasClothes);
    }
    // The hub goes on dressing; the stored outfit stays as submitted.
    wear("4001");
    // The top 4001 takes the dress out of the hub's own outfit. The stored one still has
    // lianyiqun=2001, which a shared dictionary would have lost.
    EXPECT_EQ(outfitText(dic->getBestMatchAtIndex(1)), "toufa=1055,lianyiqun=2001,xiezi=7002");
}

TEST_F(HubTest, OutfitEqualityNeedsTheSameKeysAndTexts)
{
    // Entries are inserted in the order given, so the first case can differ from the base in order
    // alone.
    auto outfit = [](std::vector<std::pair<const char*, const char*>> entries) {
        Dictionary* d = Dictionary::create();
        for (auto& e : entries) d->setObject(String::create(e.second), e.first);
        return d;
    };
    Dictionary* base = outfit({{"toufa", "1055"}, {"waitao", "3002"}});
    struct Case {
        const char* name;
        Dictionary* other;
        bool equal;
    } cases[] = {
        {"same entries in another order", outfit({{"waitao", "3002"}, {"toufa", "1055"}}), true},
        {"another garment", outfit({{"toufa", "1055"}, {"waitao", "3005"}}), false},
        {"another key", outfit({{"toufa", "1055"}, {"shangyin", "3002"}}), false},
        {"fewer keys", outfit({{"toufa", "1055"}}), false},
        {"empty", outfit({}), false},
        {"none", nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isCCDictionaryEqual(base, c.other), c.equal) << c.name;
    // Two empty outfits do not count as equal, although they have the same keys and texts.
    EXPECT_FALSE(isCCDictionaryEqual(outfit({}), outfit({})));
    EXPECT_FALSE(haveClothes(nullptr));
    // Hair and accessories alone are not clothes; a single bottom is enough, as the next line
    // shows.
    EXPECT_FALSE(haveClothes(outfit({{"toufa", "1055"}, {"shipin", "8003"}})));
    EXPECT_TRUE(haveClothes(outfit({{"xiazhuang", "5001"}})));
}

// The count bounds the search: "8061" is the third entry, found with 3 and missed with 2. Whole
// texts are compared, so the prefix "802" does not match, and a null list gives false whatever the
// count.
TEST(DollHelpers, ArrayContainsLooksOnlyAtTheFirstCountEntries)
{
    const char* const list[] = {"8023", "8027", "8061"};
    struct Case {
        const char* text;
        size_t count;
        bool found;
    } cases[] = {{"8023", 3, true}, {"8061", 3, true}, {"8061", 2, false}, {"8023", 0, false}, {"802", 3, false}};
    for (const Case& c : cases) EXPECT_EQ(arrayContains(list, c.text, c.count), c.found) << c.text << " " << c.count;
    EXPECT_FALSE(arrayContains(nullptr, "8023", 3));
}

TEST_F(HubTest, CleanClothesLeavesTheHairAndTheTshirtAndSubmitsHairAlone)
{
    showHub();
    // Wears hair, a three-layer dress, a coat, socks, shoes and an accessory, so undressing has
    // layers to clear both in front of and behind the body.
    for (const char* id : {"1001", "2014", "3002", "6001", "7001", "8001"}) wear(id);
    NotificationCenter::getInstance()->postNotification("CleanClothes");
    EXPECT_EQ(shownLayers(hub_->getDoll()), "1.1 1.2");
    EXPECT_TRUE(hub_->getDoll()->tshirt()->isVisible());
    postMatchFor(2);
    // The chosen hair 1001 stays and is submitted, not the default 1055. The stored outfit is then
    // not empty, yet it does not count as having clothes.
    EXPECT_EQ(outfitText(DicManager::shareDicManager()->getBestMatchAtIndex(2)), "toufa=1001");
    EXPECT_FALSE(DicManager::shareDicManager()->matchHasClothes);
}

// The closed eyes are one sprite that is shown for a moment. The checks at 12.2 and 22.2 are one
// period of ten seconds apart, and 19.2 is the second blink between them.
TEST_F(HubTest, TheEyesBlinkTwiceEveryTenSeconds)
{
    showHub();
    Sprite* eyes = hub_->getDoll()->closedEyes();
    struct Moment {
        double at;  // seconds after the hub started
        bool closed;
    } moments[] = {{11.9, false}, {12.2, true}, {12.7, false}, {19.2, true}, {19.7, false}, {22.2, true}};
    double now = 0;
    for (const Moment& m : moments) {
        // advance() takes a duration, so the difference from the last moment is run: 0.3 seconds
        // from 11.9 to 12.2. The moments must therefore be listed in rising order.
        advance(m.at - now);
        now = m.at;
        EXPECT_EQ(eyes->isVisible(), m.closed) << m.at;
    }
}

TEST_F(HubTest, PanelSlidesTakeHalfASecondOrOneFrameWithoutAnimation)
{
    showHub();
    ChangeClothesLayerRight* right = hub_->getRightPanel();
    struct Case {
        const char* name;
        bool show;
        bool animated;
        double after;  // seconds run after the call
        float x;       // the panel's x then; -1 while still sliding
        bool shown;
    } cases[] = {
        {"show, animated, half-way", true, true, 0.25, -1, true},
        {"show, animated, done", true, true, 0.55, 0, true},
        {"hide, animated, still sliding", false, true, 0.25, -1, true},
        {"hide, animated, done", false, true, 0.55, 492, false},
        {"show at once", true, false, 0.05, 0, true},
        {"hide at once", false, false, 0.05, 492, false},
    };
    for (const Case& c : cases) {
        // Puts the panel at the starting end of its slide, 492 when it is to be shown and 0 when
        // hidden, so a case does not depend on the one before.
        right->setPosition(c.show ? Point(492, 0) : Point(0, 0));
        right->setVisible(!c.show);
        hub_->changeClothesLayerWillShowWithAction(c.show, c.animated);
        // The flag changes with the call, while position and visibility follow the slide. A panel
        // being hidden stays visible until it arrives at 492.
        EXPECT_EQ(right->isHidePanel(), !c.show) << c.name;
        advance(c.after);
        const float x = right->getPosition().x;
        if (c.x < 0) {
            EXPECT_TRUE(x > 0 && x < 492) << c.name << " at " << x;
        } else {
            EXPECT_FLOAT_EQ(x, c.x) << c.name;
        }
        EXPECT_EQ(right->isVisible(), c.shown) << c.name;
        // Lets a half-finished slide run out, or it would go on moving the panel during the next
        // case.
        advance(1);
    }

    // The doll: animated over half a second, or at once.
    hub_->girlLayerZoom(false, true);
    advance(0.25);
    // Half of the half second has passed, so the doll must still be short of its target.
    EXPECT_GT(hub_->getDoll()->getPosition().x, -128);
    advance(0.3);
    EXPECT_FLOAT_EQ(hub_->getDoll()->getPosition().x, -128);
    hub_->girlLayerZoom(true, false);
    // No time is run in between: without animation the doll is placed within the call itself.
    EXPECT_FLOAT_EQ(hub_->getDoll()->getPosition().x, 0);
    EXPECT_FLOAT_EQ(hub_->getDoll()->getScale(), 1);
}
