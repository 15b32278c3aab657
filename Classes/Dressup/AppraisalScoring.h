// AppraisalScoring holds the arithmetic of an appraisal: the points of a
// grade letter, the garment ids judged by another id's grade, the weighted
// score of an outfit against a grading table, the rank a score earns and
// the coins a rank pays. It only computes; the appraisal screen reads the
// task store, draws the random numbers and stores the results.
#pragma once

#include <string>

namespace engine {
class Dictionary;
}

class AppraisalScoring {
public:
    // Rank thresholds: below kRankB is F, below kRankA is B, below kRankS is
    // A, from kRankS up S.
    static constexpr float kRankB = 50;
    static constexpr float kRankA = 110;
    static constexpr float kRankS = 160;

    // Points of a grade letter: "A" 60, "B" 28, "C" 5, "F" -65, else 0.
    static int pointsForLetter(const std::string& letter);
    // The id whose grade judges `garmentId` (itself unless it has an alias).
    static std::string gradedId(const std::string& garmentId);
    // The sum over the outfit's parts, in key order, of the part's weight
    // times the points of the garment's grade; a garment without a grade
    // adds nothing (logged). Null dictionaries count as empty.
    static float totalScore(engine::Dictionary* outfit, engine::Dictionary* grading,
                            engine::Dictionary* weights);
    // The rank (TaskRank S..F) a score earns.
    static int rankForScore(float score);
    // The score as shown: truncated towards zero, never below 0.
    static int shownScore(float score);
    // "S", "A", "B" or "F" for ranks 1..4; null for any other value.
    static const char* rankLetter(int rank);

    // The coins of an appraisal that is not F: the rank's base plus the
    // score, scaled by `percent` (98..102), floored at 0; a repeated outfit
    // keeps 30 % of it, an early task's first or retried success doubles it.
    static int coins(int rank, float score, int percent, bool repeated, bool doubled);

    AppraisalScoring() = delete;
};
