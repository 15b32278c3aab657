/*
 * Turns an outfit into a score, a rank and an amount of coins, with static functions that keep
 * nothing between calls. totalScore maps each garment through gradedId, looks its letter up in the
 * grading table and weighs the points from pointsForLetter; its result is the value that
 * rankForScore, shownScore and coins take.
 */
#include "Dressup/AppraisalScoring.h"

#include <cmath>
#include <cstdlib>

#include "Data/GameTypes.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace engine;

namespace {

struct Alias {
    const char* from;
    const char* to;
};

// Garments drawn from one picture but graded as another; tried in order on
// the id as changed so far.
const Alias kAliases[] = {
    {"1200", "1027"}, {"2200", "4002"}, {"2201", "2040"}, {"6200", "6020"},
    {"3200", "3008"}, {"7200", "7048"}, {"8200", "8060"},
};

struct LetterPoints {
    const char* letter;
    int points;
};

const LetterPoints kLetterPoints[] = {{"A", 60}, {"B", 28}, {"C", 5}, {"F", -65}};

// The base coins of ranks none, S, A and B.
const int kBaseCoins[] = {0, 500, 250, 100};

const char* const kRankLetters[] = {"S", "A", "B", "F"};

}  // namespace

int AppraisalScoring::pointsForLetter(const std::string& letter)
{
    for (const LetterPoints& entry : kLetterPoints) {
        if (letter == entry.letter) return entry.points;
    }
    return 0;
}

std::string AppraisalScoring::gradedId(const std::string& garmentId)
{
    std::string id = garmentId;
    for (const Alias& alias : kAliases) {
        // The loop goes on after a match, so a replacement that is itself a later alias would
        // change again; with this table no id changes twice.
        if (id == alias.from) id = alias.to;
    }
    return id;
}

float AppraisalScoring::totalScore(Dictionary* outfit, Dictionary* grading, Dictionary* weights)
{
    float score = 0;
    if (!outfit) return score;
    for (const std::string& part : outfit->keys()) {
        std::string id = gradedId(outfit->valueForKey(part)->getString());
        const String* letter = grading ? grading->valueForKey(id) : nullptr;
        if (!letter || letter->getString().empty()) {
            log("rank string is NULL !!!");
            continue;
        }
        // Without a weights table the weight is 0 and the score stays 0. A part of weight 1.5
        // graded A adds 90; one of weight 1 graded F takes off 65.
        float weight = weights ? std::strtof(weights->valueForKey(part)->getCString(), nullptr) : 0.0f;
        score = std::fmaf(weight, static_cast<float>(pointsForLetter(letter->getString())), score);
    }
    return score;
}

int AppraisalScoring::rankForScore(float score)
{
    if (score < kRankB) return TaskRankF;
    if (score < kRankA) return TaskRankB;
    if (score < kRankS) return TaskRankA;
    return TaskRankS;
}

int AppraisalScoring::shownScore(float score)
{
    return score > 0 ? static_cast<int>(score) : 0;
}

const char* AppraisalScoring::rankLetter(int rank)
{
    return rank >= TaskRankS && rank <= TaskRankF ? kRankLetters[rank - 1] : nullptr;
}

int AppraisalScoring::coins(int rank, float score, int percent, bool repeated, bool doubled)
{
    int base = rank >= TaskRankNone && rank <= TaskRankB ? kBaseCoins[rank] : 0;
    // Rank S with score 200 at 102 percent gives (500 + 200) * 102 / 100 = 714; repeated it pays
    // 214, doubled 1428.
    float amount = (static_cast<float>(base) + score) * static_cast<float>(percent) / 100.0f;
    if (amount < 0) return 0;
    int whole = static_cast<int>(amount);
    // Tested before doubling, so an outfit both repeated and doubled gets only the 30 %.
    if (repeated) return static_cast<int>(static_cast<double>(whole) * 0.3);
    return doubled ? whole * 2 : whole;
}
