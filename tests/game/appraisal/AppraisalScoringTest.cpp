// The appraisal's arithmetic: grade points, graded aliases, the weighted
// score of an outfit, the rank thresholds and the coins of a rank.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Dressup/AppraisalScoring.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Builds the string dictionaries that totalScore reads: an outfit maps a part to a garment id, a
// grading maps a garment id to a letter. An empty list gives an empty dictionary, not a null one.
Dictionary* dictionaryOf(const Pairs& pairs)
{
    Dictionary* dictionary = Dictionary::create();
    for (const auto& [key, value] : pairs) dictionary->setObject(String::create(value), key);
    return dictionary;
}

class AppraisalScoringTest : public ::testing::Test {
protected:
    // Draining the pool after each test lets go of the dictionaries and strings the test created,
    // so none of them pile up across tests.
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(AppraisalScoringTest, LettersGivePoints)
{
    // Only A, B, C and F carry points, and the match is case-sensitive: "a" gives 0 like the empty
    // string. "S" gives 0 as well, because S exists as a rank of a whole outfit and not as a
    // garment's grade.
    const std::pair<const char*, int> cases[] = {{"A", 60}, {"B", 28}, {"C", 5}, {"F", -65}, {"", 0}, {"S", 0},
                                                 {"a", 0}};
    for (const auto& [letter, points] : cases) EXPECT_EQ(AppraisalScoring::pointsForLetter(letter), points) << letter;
}

TEST_F(AppraisalScoringTest, AliasedGarmentsAreJudgedByAnotherId)
{
    // The alias may lead to an id with another first digit, as 2200 does to 4002. The last three
    // rows must come back unchanged: 1027 and 2040 are themselves targets of an alias, and 9999
    // has none.
    const std::pair<const char*, const char*> cases[] = {
        {"1200", "1027"}, {"2200", "4002"}, {"2201", "2040"}, {"6200", "6020"}, {"3200", "3008"},
        {"7200", "7048"}, {"8200", "8060"}, {"1027", "1027"}, {"2040", "2040"}, {"9999", "9999"},
    };
    for (const auto& [id, graded] : cases) EXPECT_EQ(AppraisalScoring::gradedId(id), graded) << id;
}

// The total is the sum, over the worn parts, of the points of the garment's letter times the
// weight of its part. The rank is then taken from that same total, so each row checks both steps
// together.
TEST_F(AppraisalScoringTest, ScoreWeighsEachPartsGrade)
{
    struct Case {
        const char* name;
        Pairs outfit;
        Pairs grading;
        float score;
        int rank;
    };
    // The rows imply a weight of 0.5 for toufa (60 * 0.5 = 30), 2 for lianyiqun, 0.4 for xiezi and
    // 0.2 for shipin. Dress A with hair B is therefore 60 * 2 + 28 * 0.5 = 134, shoes A add 24 to
    // make 158, and an accessory A adds 12 to reach 170, past the S threshold. The aliased dress
    // takes its grade from 4002 and ignores the F under 2200, yet keeps the dress weight: 60 * 2 =
    // 120.
    const Case cases[] = {
        {"hair A alone", {{"toufa", "1001"}}, {{"1001", "A"}}, 30, TaskRankF},
        {"dress A, hair B", {{"lianyiqun", "2001"}, {"toufa", "1001"}}, {{"2001", "A"}, {"1001", "B"}}, 134,
         TaskRankA},
        {"and shoes A",
         {{"lianyiqun", "2001"}, {"toufa", "1001"}, {"xiezi", "7001"}},
         {{"2001", "A"}, {"1001", "B"}, {"7001", "A"}},
         158,
         TaskRankA},
        {"and an accessory A",
         {{"lianyiqun", "2001"}, {"toufa", "1001"}, {"xiezi", "7001"}, {"shipin", "8001"}},
         {{"2001", "A"}, {"1001", "B"}, {"7001", "A"}, {"8001", "A"}},
         170,
         TaskRankS},
        {"an aliased dress", {{"lianyiqun", "2200"}}, {{"4002", "A"}, {"2200", "F"}}, 120, TaskRankA},
        {"F grades go negative", {{"lianyiqun", "2001"}, {"waitao", "3001"}}, {{"2001", "F"}, {"3001", "F"}}, -195,
         TaskRankF},
        {"ungraded parts add nothing", {{"lianyiqun", "2001"}, {"wazi", "6001"}}, {{"2001", "A"}}, 120, TaskRankA},
        {"socks, top and bottom", {{"wazi", "6001"}, {"shangyin", "4001"}, {"xiazhuang", "5001"}},
         {{"6001", "B"}, {"4001", "A"}, {"5001", "C"}}, 73.4f, TaskRankB},
        {"no outfit", {}, {{"2001", "A"}}, 0, TaskRankF},
    };
    Dictionary* weights = DicManager::getMod();
    for (const Case& c : cases) {
        float score = AppraisalScoring::totalScore(dictionaryOf(c.outfit), dictionaryOf(c.grading), weights);
        // Scores are float sums, and one like 73.4 has no exact binary form, so the comparison
        // allows a few units of rounding.
        EXPECT_FLOAT_EQ(score, c.score) << c.name;
        EXPECT_EQ(AppraisalScoring::rankForScore(score), c.rank) << c.name;
    }
}

TEST_F(AppraisalScoringTest, AGarmentWithoutAGradeIsLogged)
{
    test::LogCapture logs;
    Dictionary* outfit = dictionaryOf({{"toufa", "1001"}, {"wazi", "6001"}});
    // A null grading is accepted and means that no garment has a grade. Both garments then add 0
    // and log one message each, hence the count of two.
    EXPECT_FLOAT_EQ(AppraisalScoring::totalScore(outfit, nullptr, DicManager::getMod()), 0);
    EXPECT_EQ(logs.count("rank string is NULL !!!"), 2u);
}

TEST_F(AppraisalScoringTest, RankThresholdsAndShownScore)
{
    struct Case {
        float score;
        int rank;
        int shown;
    };
    // Each threshold belongs to the higher rank: 50 is already B, 110 is A and 160 is S, while the
    // values just below stay a rank lower. The shown score drops the fraction instead of rounding,
    // so 109.9 shows 109 and can't look like an A. Negative totals show 0.
    const Case cases[] = {{-80.5f, TaskRankF, 0}, {0, TaskRankF, 0},      {49.9f, TaskRankF, 49},
                          {50, TaskRankB, 50},    {109.9f, TaskRankB, 109}, {110, TaskRankA, 110},
                          {159.9f, TaskRankA, 159}, {160, TaskRankS, 160}, {999.7f, TaskRankS, 999}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppraisalScoring::rankForScore(c.score), c.rank) << c.score;
        EXPECT_EQ(AppraisalScoring::shownScore(c.score), c.shown) << c.score;
    }
}

TEST_F(AppraisalScoringTest, RankLetters)
{
    const std::pair<int, const char*> cases[] = {{TaskRankS, "S"}, {TaskRankA, "A"}, {TaskRankB, "B"},
                                                 {TaskRankF, "F"}};
    for (const auto& [rank, letter] : cases) EXPECT_STREQ(AppraisalScoring::rankLetter(rank), letter);
    // A value without a letter gives a null pointer, not an empty string, so callers have to check
    // before printing. 5 and -1 cover values beyond both ends of the ranks.
    EXPECT_EQ(AppraisalScoring::rankLetter(TaskRankNone), nullptr);
    EXPECT_EQ(AppraisalScoring::rankLetter(5), nullptr);
    EXPECT_EQ(AppraisalScoring::rankLetter(-1), nullptr);
}

TEST_F(AppraisalScoringTest, CoinsOfARank)
{
    struct Case {
        const char* name;
        int rank;
        float score;
        int percent;
        bool repeated;
        bool doubled;
        int coins;
    };
    // The amount is the score plus a bonus for the rank, scaled by the percentage and cut to a
    // whole number before any doubling. A first B with 80 points at 102 percent is (80 + 100) *
    // 1.02 = 183.6, cut to 183 and doubled to 366; doubling first would give 367. A at par is 130
    // + 250 = 380. A repeated S at par pays 210, just ten above its score, and the repeat
    // overrules the doubling flag.
    const Case cases[] = {
        {"first B of task 3, low draw", TaskRankB, 80, 98, false, true, 352},
        {"first B of task 3, high draw", TaskRankB, 80, 102, false, true, 366},
        {"B again, low draw", TaskRankB, 80, 98, false, false, 176},
        {"B again, high draw", TaskRankB, 80, 102, false, false, 183},
        {"repeated S, low draw", TaskRankS, 200, 98, true, false, 205},
        {"repeated S, high draw", TaskRankS, 200, 102, true, false, 214},
        {"repeated outfits are not doubled", TaskRankS, 200, 100, true, true, 210},
        {"A at par", TaskRankA, 130, 100, false, false, 380},
        {"no rank pays the score only", TaskRankNone, 40, 100, false, false, 40},
        {"a negative amount pays nothing", TaskRankNone, -30, 100, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppraisalScoring::coins(c.rank, c.score, c.percent, c.repeated, c.doubled), c.coins) << c.name;
    }
}

}  // namespace
