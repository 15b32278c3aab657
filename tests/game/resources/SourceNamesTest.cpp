// Every packaged file and string id that the game's source asks for is in
// the sample pack. Names built with printf-style conversions are expanded
// over the ranges the game uses them for.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "PackFacts.h"
#include "PackReader.h"
#include "SourceScanner.h"

using namespace packtest;

namespace {

// The pattern must hold exactly one integer conversion, since n is the only argument passed.
// "Strings_%02d.xml" with 1 gives "Strings_01.xml"; a result longer than 255 characters would be
// cut to fit buf.
std::string formatted(const std::string& pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

// Changes only the first occurrence, and returns the pattern as it came when the conversion is not
// in it. The pattern is a copy, so the caller's text stays as it was.
std::string replaced(std::string pattern, const std::string& conversion, const std::string& by) {
    size_t at = pattern.find(conversion);
    if (at != std::string::npos) pattern.replace(at, conversion.size(), by);
    return pattern;
}

// Both ends are included, and the pattern has to equal the source literal character for character.
// That is why "icon%d.plist" and "icon%d-hd.plist" are separate rows, each with its own last
// number.
struct Range {
    const char* pattern;
    int first, last;
};
// Numbered files: the pattern and the numbers the game fills in.
const Range kRanges[] = {
    {"R_renwu_%d-hd.png", 1, kTaskCount}, {"rj_%d-hd.png", 1, kGoalCount},
    {"sprand_sign%d.png", 1, 7},          {"sprand_sign%d_.png", 1, 7},
    {"sprios_bg%d.png", 1, 4},            {"sprios_bg%d_.png", 1, 4},
    {"buy%d.mp3", 1, 4},                  {"icon%d-hd.plist", 1, 9},
    {"icon%d.plist", 1, 8},               {"Strings_%02d.xml", 0, 1},
    {"P_tp%02d-hd.png", 1, 5},            {"P_huizhang%02d-hd.png", 1, 4},
    {"R_rank%02d-hd.png", 1, 4},          {"Jfq_Icon_%02d.png", 1, 5},
    {"Jfq_Icon_Effect_%02d.png", 1, 5},   {"zhujiemianshuoming_%02d.png", 1, 2},
};

// Garment files: the pattern (%s the garment id) and which garments have
// such a file.
struct GarmentRule {
    const char* pattern;
    std::function<bool(const Garment&)> applies;
};

using KeyedExpressions = std::set<std::pair<std::string, std::string>>;

// Holds what the source asks for next to what the pack offers. The data is loaded once for the
// whole suite and the tests only read it, so they do not depend on each other's order.
class SourceNames : public ::testing::Test {
protected:
    // The error texts are not looked at here. A catalogue that yields no garments is caught by the
    // first test's opening assertion, as otherwise every garment pattern would expand to nothing
    // and pass.
    static void SetUpTestSuite() {
        scanner_ = new SourceScanner;
        scanner_->scanFolder(sourceDir() + "/Classes");
        frames_ = new std::set<std::string>(packFrameNames());
        garments_ = new std::vector<Garment>;
        std::string error;
        readGarments(*garments_, error);
        voices_ = new KeyedExpressions;
        portraits_ = new KeyedExpressions;
        collectSpokenLines(*voices_, *portraits_);
    }
    static void TearDownTestSuite() {
        delete scanner_;
        delete frames_;
        delete garments_;
        delete voices_;
        delete portraits_;
    }

    // (voice key, expression) and (portrait frame stem, expression) of every
    // line the task dialogues and the rate dialogue can show.
    static void collectSpokenLines(KeyedExpressions& voices, KeyedExpressions& portraits) {
        // Dialogue lines carry the speaker's display name, not a key. This table turns each
        // speaker's string id into that name, so a line can be matched to its voice key and
        // portrait stem.
        std::map<int, std::string> names;
        PlistValue tasks;
        std::string error;
        readStringTable(packPath("Strings_00.xml"), names, error);
        readPlist(packPath("defaulttasks.plist"), tasks, error);
        for (const auto& task : tasks.entries)
            if (const PlistValue* dialog = task.second.get("dialog"))
                for (const PlistValue& line : dialog->items)
                    for (const Speaker& s : kSpeakers)
                        if (!s.voiceKey.empty() && names[s.stringId] == line.textAt("name")) {
                            voices.insert({s.voiceKey, line.textAt("expression")});
                            portraits.insert({s.frameStem, line.textAt("expression")});
                        }
        // These keys serve both as voice key and as portrait stem, always with expression "1".
        for (const std::string& key : kRateDialogueKeys) {
            voices.insert({key, "1"});
            portraits.insert({key, "1"});
        }
    }

    // A picture may be a file of its own or a frame inside a packed sheet; either one satisfies
    // the request.
    static bool inPack(const std::string& name) { return packHas(name) || frames_->count(name); }

    // The names a pattern stands for; false when the test knows no range.
    static bool expand(const std::string& pattern, std::vector<std::string>& names) {
        // The numbered table is tried first, then the garment patterns, then the speakers, and the
        // first that knows the pattern ends the search. Names are appended to the caller's vector.
        for (const Range& r : kRanges)
            if (pattern == r.pattern) {
                // "sprios_bg%d.png" with the range 1 to 4 adds sprios_bg1.png up to
                // sprios_bg4.png.
                for (int n = r.first; n <= r.last; ++n) names.push_back(formatted(pattern, n));
                return true;
            }
        return expandGarment(pattern, names) || expandSpeaker(pattern, names);
    }

    static bool expandGarment(const std::string& pattern, std::vector<std::string>& names) {
        // The layer count decides which pictures a garment needs. With one layer it is the plain
        // "-hd" picture; with two it is "-1", "-2" and "quan"; with three it is those and "-3".
        // The icon is required for every garment.
        const std::vector<GarmentRule> rules = {
            {"icon%s.png", [](const Garment&) { return true; }},
            {"%s-hd.png", [](const Garment& g) { return g.layers == 1; }},
            {"%s-1-hd.png", [](const Garment& g) { return g.layers >= 2; }},
            {"%s-2-hd.png", [](const Garment& g) { return g.layers >= 2; }},
            {"%s-3-hd.png", [](const Garment& g) { return g.layers == 3; }},
            {"%squan-hd.png", [](const Garment& g) { return g.layers >= 2; }},
            {"D%s-hd.png", [](const Garment& g) { return inList(kCardOwnPicture, g.id); }},
        };
        for (const GarmentRule& rule : rules)
            if (pattern == rule.pattern) {
                for (const Garment& g : *garments_)
                    if (rule.applies(g)) names.push_back(replaced(pattern, "%s", g.id));
                // The pattern counts as known even when no garment qualifies; names then gains
                // nothing and the caller has nothing to check.
                return true;
            }
        if (pattern != "%s-%d-hd.png") return false;
        // The id goes in first, because formatted can fill only the number. A garment "7" with two
        // layers gives 7-1-hd.png and 7-2-hd.png, while a one-layer garment fails the loop
        // condition at once and adds nothing.
        for (const Garment& g : *garments_)
            for (int j = 1; g.layers >= 2 && j <= g.layers; ++j)
                names.push_back(formatted(replaced(pattern, "%s", g.id), j));
        return true;
    }

    // Portrait frames "<stem>%s.png" and voices "voice%s%s.wav" (or
    // "voice%s.wav" with key and expression joined).
    static bool expandSpeaker(const std::string& pattern, std::vector<std::string>& names) {
        bool known = false;
        if (pattern == "voice%s%s.wav" || pattern == "voice%s.wav") {
            // Both spellings give the same file name, since key and expression are simply joined:
            // key "k" with expression "2" becomes voicek2.wav.
            for (const auto& v : *voices_) names.push_back("voice" + v.first + v.second + ".wav");
            known = true;
        }
        // There is no early return, because one stem can occur with several expressions and each
        // of them needs its own frame.
        for (const auto& p : *portraits_)
            if (pattern == p.first + "%s.png") {
                names.push_back(p.first + p.second + ".png");
                known = true;
            }
        return known;
    }

    // Literals that are not whole names: suffixes joined to a garment id,
    // and the files the game writes itself.
    static bool isPackagedName(const std::string& literal) {
        // A leading '-' or '.' marks a suffix such as "-hd.png", which is no file name until an id
        // is put before it.
        if (literal.empty() || literal[0] == '-' || literal[0] == '.' || literal == "quan-hd.png")
            return false;
        return !inList(kSavedFiles, literal) && literal.find('/') == std::string::npos;
    }

    // Static because googletest builds a new fixture object for each test. SetUpTestSuite
    // allocates these and TearDownTestSuite deletes them.
    static SourceScanner* scanner_;
    static std::set<std::string>* frames_;
    static std::vector<Garment>* garments_;
    static KeyedExpressions* voices_;
    static KeyedExpressions* portraits_;
};

SourceScanner* SourceNames::scanner_ = nullptr;
std::set<std::string>* SourceNames::frames_ = nullptr;
std::vector<Garment>* SourceNames::garments_ = nullptr;
KeyedExpressions* SourceNames::voices_ = nullptr;
KeyedExpressions* SourceNames::portraits_ = nullptr;

}  // namespace

// Each line of the sample tries one way to be misled: names and calls inside both kinds of
// comment, an extension that is not wanted, a quote as a character literal, a call inside a
// string, and an escaped quote inside a name.
TEST(SourceScanner, FindsFileLiteralsAndStringIdsInCodeOnly) {
    SourceScanner s;
    s.scan("// \"gone.png\" getString(99)\n"
           "auto a = \"M_bg.png\"; /* \"also-gone.wav\" getString(98) */\n"
           "play(\"buy%d.mp3\"); note(\"x.txt\"); q = '\"';\n"
           "t = mgr->getString(12) + getString( 7 ); s = \"getString(97)\";\n"
           "esc(\"a\\\"b.png\");\n");
    EXPECT_EQ(s.fileNames(), (std::set<std::string>{"M_bg.png", "buy%d.mp3", "a\\\"b.png"}));
    EXPECT_EQ(s.stringIds(), (std::set<int>{7, 12}));
}

TEST_F(SourceNames, EveryFileTheGameOpensIsPackaged) {
    // Fatal on purpose, as the garment checks below would have nothing to compare.
    ASSERT_FALSE(garments_->empty()) << "the catalogue did not load from " << packDir();
    for (const std::string& literal : scanner_->fileNames()) {
        if (!isPackagedName(literal)) continue;
        std::vector<std::string> names;
        if (literal.find('%') == std::string::npos) {
            names.push_back(literal);
        } else if (!expand(literal, names)) {
            // An unknown pattern fails the test rather than being skipped, so a new numbered name
            // in the game cannot go unchecked. The loop then carries on with the other literals.
            ADD_FAILURE() << "no range known for the name pattern \"" << literal
                          << "\": add it to this test's tables";
            continue;
        }
        for (const std::string& name : names)
            EXPECT_TRUE(inPack(name)) << name << " (from \"" << literal << "\") is missing";
    }
}

TEST_F(SourceNames, EveryStringIdTheGameAsksForIsInBothLanguages) {
    for (const char* file : {"Strings_00.xml", "Strings_01.xml"}) {
        // A fresh table for each language, so an id present in only one file is still reported for
        // the other.
        std::map<int, std::string> table;
        std::string error;
        ASSERT_TRUE(readStringTable(packPath(file), table, error)) << error;
        for (int id : scanner_->stringIds()) EXPECT_TRUE(table.count(id)) << file << ": id " << id;
    }
}
