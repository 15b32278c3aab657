/*
 * Parses one XML text with two readers into separate builders and reports the first disagreement:
 * acceptance, then the trees, then the notes.
 */
#include "tests/support/PlistReaderCheck.h"

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/PlistBuilder.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaxParser.h"

namespace test {

namespace {

// How two roots differ, or "" when they hold the same tree.
std::string treeDifference(const engine::Ref* fast, const engine::Ref* expat)
{
    // Two missing roots agree; past this line neither is null.
    if (!fast || !expat) return fast == expat ? "" : "only one of the two found a root";
    std::string fastText = engine::PropertyList::serialize(fast);
    std::string expatText = engine::PropertyList::serialize(expat);
    // Both tests must pass, so a mismatch message can show two identical texts when only
    // valuesEqual tells the trees apart.
    if (fastText == expatText && engine::valuesEqual(fast, expat)) return "";
    return "the trees differ:\n" + fastText + "\nagainst expat's\n" + expatText;
}

std::string notesDifference(const std::vector<std::string>& fast, const std::vector<std::string>& expat)
{
    // Order and repeats count: the same notes in another order differ.
    if (fast == expat) return "";
    std::string text = "the notes differ:";
    for (const std::string& line : fast) text += "\n  fast: " + line;
    for (const std::string& line : expat) text += "\n  expat: " + line;
    return text;
}

}  // namespace

PlistReadings readBothWays(const std::string& xml)
{
    using engine::PlistBuilder;
    PlistReadings readings;
    PlistBuilder fast(PlistBuilder::Notes::Held);
    PlistBuilder expat(PlistBuilder::Notes::Held);
    readings.fastAccepted = engine::PlistReader(xml, fast).read();
    readings.expatAccepted = engine::parseXml(xml, expat.callbacks());
    // A declined document leaves the mismatch empty, whatever expat answered; callers can still
    // see that in expatAccepted.
    if (!readings.fastAccepted) return readings;
    if (!readings.expatAccepted) {
        readings.mismatch = "the fast reader accepted a document expat refuses";
        return readings;
    }
    // Both roots are released below, once compared; the mismatch is plain text and does not refer
    // to them.
    engine::Ref* fastRoot = fast.takeRoot();
    engine::Ref* expatRoot = expat.takeRoot();
    readings.mismatch = treeDifference(fastRoot, expatRoot);
    if (readings.mismatch.empty()) readings.mismatch = notesDifference(fast.heldNotes(), expat.heldNotes());
    if (fastRoot) fastRoot->release();
    if (expatRoot) expatRoot->release();
    return readings;
}

}  // namespace test
