// The whole sample pack loads and holds what the game's rules rely on:
// the configuration, both string tables, the garment catalogue with every
// named garment and its pictures, gradings that allow every rank, the 101
// tasks with speakers the dialogue knows, the not-for-sale reserve, the
// diary goals, the appraisal comments, the sprite sheets and the sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "PackFacts.h"
#include "PackReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/platform/PropertyList.h"

using namespace packtest;

namespace {

// A failed read is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller still gets a root, so callers assert on the entries they need before following
// pointers into them.
PlistValue loadPlist(const std::string& name) {
    PlistValue root;
    std::string error;
    EXPECT_TRUE(readPlist(packPath(name), root, error)) << error;
    return root;
}

std::map<int, std::string> loadStrings(const std::string& name) {
    std::map<int, std::string> table;
    std::string error;
    EXPECT_TRUE(readStringTable(packPath(name), table, error)) << error;
    return table;
}

// The two numbers of an "x,y" record entry.
std::pair<double, double> coordinates(const std::string& text) {
    // atof stops at the comma, so the whole text serves for the first number: "12,-34" gives 12
    // and -34. Without a comma, find returns npos, npos + 1 wraps to 0 and both numbers come out
    // equal; isPoint is the check that rules this form out.
    return {std::atof(text.c_str()), std::atof(text.substr(text.find(',') + 1).c_str())};
}

// A task's key in the task and grading lists.
std::string taskKey(int task) { return engine::format("task%02d", task); }

bool isNumber(const std::string& text) {
    // Static, so the pattern is compiled once for the hundreds of calls. regex_match needs the
    // whole text to fit: "-3" and "0.5" pass, while ".5", "5." and "+3" do not.
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    return std::regex_match(text, number);
}

bool isPoint(const std::string& text) {
    // No space is allowed around the comma.
    static const std::regex point(R"(-?\d+(\.\d+)?,-?\d+(\.\d+)?)");
    return std::regex_match(text, point);
}

// Width and height from a PNG file's header; false for anything else.
bool pngSize(const std::string& name, int& width, int& height) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height. A shorter file fails the read and leaves both outputs untouched,
    // which is why callers start them at 0.
    std::ifstream in(packPath(name), std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N') return false;
    // PNG stores numbers with the highest byte first: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

// Every sum of one value of a and one of b.
std::set<long> plus(const std::set<long>& a, const std::set<long>& b) {
    // A set keeps equal sums once, so the combinations stay few enough to try them all: {0, 60}
    // and {0, 28} give {0, 28, 60, 88}. If either input is empty the result is empty, so each part
    // needs at least one value.
    std::set<long> out;
    for (long x : a)
        for (long y : b) out.insert(x + y);
    return out;
}

// A garment without a grade adds 0, while an F takes points away, so wearing nothing beats wearing
// an F.
int letterPoints(const std::string& letter) {
    static const std::map<std::string, int> points = {{"A", 60}, {"B", 28}, {"C", 5}, {"F", -65}};
    auto it = points.find(letter);
    return it == points.end() ? 0 : it->second;
}

// The catalogue, the first string table and the frame names are loaded once for the whole suite
// and shared through static pointers. The tests only read them, so they may run in any order.
class SampleSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new PlistValue(loadPlist("defaultclothes.plist"));
        strings_ = new std::map<int, std::string>(loadStrings("Strings_00.xml"));
        frames_ = new std::set<std::string>(packFrameNames());
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        delete strings_;
        delete frames_;
    }

    // The first digit picks the part: "1055" gives index 0, "toufa". An empty id, or a first
    // character outside 1 to 8, gives null, as does an id the part does not hold. The result
    // points into catalogue_ and is valid until the suite is torn down.
    static const PlistValue* record(const std::string& id) {
        int part = id.empty() ? -1 : id[0] - '1';
        if (part < 0 || part >= static_cast<int>(kPartKeys.size())) return nullptr;
        const PlistValue* garments = catalogue_->get(kPartKeys[part]);
        return garments ? garments->get(id) : nullptr;
    }

    // Ids come in catalogue order, taken from the entries themselves and not checked against the
    // part that holds them.
    static std::vector<std::string> allIds() {
        std::vector<std::string> ids;
        for (const auto& part : catalogue_->entries)
            for (const auto& g : part.second.entries) ids.push_back(g.first);
        return ids;
    }

    // A price of 9999999, compared as text, marks a garment that is not for sale. An unknown id is
    // not for sale either.
    static bool forSale(const std::string& id) {
        const PlistValue* r = record(id);
        return r && r->textAt("price") != "9999999";
    }

    static PlistValue* catalogue_;
    static std::map<int, std::string>* strings_;
    static std::set<std::string>* frames_;
};

PlistValue* SampleSet::catalogue_ = nullptr;
std::map<int, std::string>* SampleSet::strings_ = nullptr;
std::set<std::string>* SampleSet::frames_ = nullptr;

}  // namespace

TEST_F(SampleSet, GameConfigurationHasEveryKeyAndALocalService) {
    std::string xml;
    readFile(packPath("Game.xml"), xml);
    // The file is searched as plain text, so a key must be written exactly as <Online value=" with
    // one space and no other attribute before the value.
    for (const char* key : {"Online", "DisplayStats", "AnimationInterval", "ServerHost",
                            "ServerPort", "ServerDomain"})
        EXPECT_NE(xml.find(std::string("<") + key + " value=\""), std::string::npos) << key;
    EXPECT_NE(xml.find("<ServerHost value=\"127.0.0.1\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<AnimationInterval value=\"0.01666667\"/>"), std::string::npos);
}

TEST_F(SampleSet, StringTablesHoldEveryIdWithTheConversionsItsUseSupplies) {
    // Ids the screens format: the conversions each must hold, in order.
    const std::map<int, std::string> formats = {
        {5, "%d"}, {2004, "%d%s"}, {2011, "%d"}, {2020, "%d"}};
    std::set<int> required = {2, 3, 4, 5, 6, 7, 8, 31, 2001, 2002, 2003, 2004, 2005, 2006,
                              2008, 2009, 2010, 2011, 2020, 3001, 3002, 3009, 3013, 5000};
    const std::pair<int, int> ranges[] = {{10, 21}, {101, 112}, {201, 209}, {401, 406}, {501, 521}};
    for (const auto& range : ranges)
        for (int id = range.first; id <= range.second; ++id) required.insert(id);
    // A percent sign meant as text is caught as well: the space counts as a flag, so "50% off"
    // yields "% o" and fails.
    static const std::regex conversion(R"(%[-+ #0-9.]*[a-zA-Z%])");
    for (const char* file : {"Strings_00.xml", "Strings_01.xml"}) {
        std::map<int, std::string> table = loadStrings(file);
        // Tested with count, since operator[] would add the missing id to the table and hide the
        // gap from the loop below.
        for (int id : required) EXPECT_TRUE(table.count(id)) << file << ": id " << id;
        for (const auto& entry : table) {
            // Conversions are joined in the order they occur, so a translation of 2004 that puts
            // %s before %d fails: its arguments would no longer match.
            std::string found;
            for (std::sregex_iterator it(entry.second.begin(), entry.second.end(), conversion), end;
                 it != end; ++it)
                found += it->str();
            auto want = formats.find(entry.first);
            EXPECT_EQ(found, want == formats.end() ? "" : want->second)
                << file << ": id " << entry.first << " \"" << entry.second << "\"";
        }
        // Dialogues name their speakers by these texts in every language.
        for (int id = 106; id <= 112; ++id) EXPECT_EQ(table[id], (*strings_)[id]) << file << " " << id;
    }
}

TEST_F(SampleSet, CatalogueHoldsTheEightPartsAndEveryNamedGarment) {
    // The order matters as well as the names, because the part index is worked out from an id's
    // first digit throughout these tests.
    ASSERT_EQ(catalogue_->keys(), kPartKeys);
    std::vector<std::string> ids = allIds();
    EXPECT_GE(ids.size(), 450u);
    for (const auto& part : catalogue_->entries) {
        // The part's position is the distance of its address from the first entry, which works
        // only while the loop variable is a reference. The first part gives '1' and the eighth
        // gives '8'.
        char digit = static_cast<char>('1' + (&part - &catalogue_->entries[0]));
        for (const auto& g : part.second.entries)
            EXPECT_TRUE(g.first.size() == 4 && g.first[0] == digit && isNumber(g.first))
                << part.first << " holds " << g.first;
    }
    // The lists are gathered into one so that a single loop checks them. Both sides of an alias
    // are added, since the grading looks up the second id in place of the first.
    std::vector<std::vector<std::string>> named = {
        {kDefaultHair}, kLoginDayGarments, kPrizeBoardGarments, kDiaryAwardGarments,
        kLayeringGarments, kCardOwnPicture, kCardBottomAnchored};
    for (const auto& alias : kAliases) named.push_back({alias.first, alias.second});
    for (const auto& set : kDiarySets) named.push_back(set.second);
    for (const auto& list : named)
        for (const std::string& id : list) EXPECT_TRUE(record(id)) << "garment " << id << " is missing";
}

TEST_F(SampleSet, EveryGarmentRecordIsCompleteAndWellFormed) {
    // Both counts must end above zero, so that the pack has at least one sample of a new garment
    // and of one that is not for sale.
    int isNew = 0, notForSale = 0;
    for (const std::string& id : allIds()) {
        // The dereference relies on each id standing under the part its first digit names, which
        // the catalogue test checks.
        const PlistValue& r = *record(id);
        // A missing entry reads as "" and atoi turns that into 0, which the range 1 to 3 rejects.
        // The scale check below works in the same way.
        int layers = std::atoi(r.textAt("parts").c_str());
        EXPECT_TRUE(isNumber(r.textAt("price"))) << id;
        EXPECT_TRUE(layers >= 1 && layers <= 3) << id;
        EXPECT_TRUE(isPoint(r.textAt("position"))) << id;
        EXPECT_TRUE(isPoint(r.textAt("desPosition"))) << id;
        EXPECT_GT(std::atof(r.textAt("scale").c_str()), 0) << id;
        EXPECT_FALSE(r.textAt("description").empty()) << id;
        isNew += r.textAt("isNew") == "YES";
        notForSale += r.textAt("price") == "9999999";
    }
    EXPECT_GT(isNew, 0);
    EXPECT_GT(notForSale, 0);
}

TEST_F(SampleSet, EveryGarmentHasItsDollCardAndIconPictures) {
    for (const std::string& id : allIds()) {
        const PlistValue& r = *record(id);
        int layers = std::atoi(r.textAt("parts").c_str());
        std::vector<std::string> doll;
        // One layer uses the bare id; more layers are numbered from 1. An id 1055 with two layers
        // would need 1055-1-hd.png and 1055-2-hd.png.
        if (layers == 1) doll.push_back(id + "-hd.png");
        for (int j = 1; layers > 1 && j <= layers; ++j)
            doll.push_back(id + "-" + std::to_string(j) + "-hd.png");
        // The doll sits in the 640 x 960 frame, each picture hung from its
        // top-right corner at the record's position.
        const std::pair<double, double> position = coordinates(r.textAt("position"));
        float x = position.first;
        float y = position.second;
        for (const std::string& name : doll) {
            int w = 0, h = 0;
            // Stops the test at the first unreadable picture, as the bounds below mean nothing
            // without a size.
            ASSERT_TRUE(pngSize(name, w, h)) << name;
            // The position is the right edge and the top, with y running down. A 150 x 300 picture
            // at (400, 200) covers x 250 to 400 and y 200 to 500.
            EXPECT_TRUE(x - w >= 0 && x <= 640 && y >= 0 && y + h <= 960) << name << " leaves the frame";
        }
        // The list of own pictures is asked first, whatever the number of layers. Otherwise a
        // single layer reuses its doll picture, and a garment of several layers needs one joined
        // picture, since the card shows a single file.
        std::string card = inList(kCardOwnPicture, id) ? "D" + id + "-hd.png"
                           : layers == 1               ? id + "-hd.png"
                                                       : id + "quan-hd.png";
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(card, w, h)) << card;
        // On the card the picture hangs from (desPosition + (130, -50)) by
        // its top-right corner (bottom-right for the pinned garments) and
        // must stay on the frame: x 60..580, y 164..700 above the text.
        float scale = std::atof(r.textAt("scale").c_str());
        const std::pair<double, double> des = coordinates(r.textAt("desPosition"));
        // With desPosition "200,300", scale 0.5 and a 400 x 600 picture, right is 330 and top is
        // 250, so the card shows x 130 to 330 and y 250 to 550, inside the limits.
        float right = des.first + 130;
        float top = des.second - 50;
        // For these garments the point is the bottom edge, so the scaled height is taken off to
        // get the top: a point at y 550 and a scaled height of 300 give a top of 250.
        if (inList(kCardBottomAnchored, id)) top -= h * scale;
        EXPECT_TRUE(right - w * scale >= 60 && right <= 580 && top >= 164 && top + h * scale <= 700)
            << card << " leaves the card";
        // Icons are frames of the sprite sheets and not files, so they are looked up by frame
        // name.
        EXPECT_TRUE(frames_->count("icon" + id + ".png")) << "icon of " << id;
    }
}

TEST_F(SampleSet, EveryGarmentCanBeOwnedAndTheStartingWardrobeIsValid) {
    // Collects the ids that can be gained without buying: login gifts, board prizes, diary awards
    // and the not-for-sale reserve.
    std::set<std::string> rewards(kLoginDayGarments.begin(), kLoginDayGarments.end());
    rewards.insert(kPrizeBoardGarments.begin(), kPrizeBoardGarments.end());
    rewards.insert(kDiaryAwardGarments.begin(), kDiaryAwardGarments.end());
    for (const std::string& id : loadPlist("defaultnotsale.plist").keys()) rewards.insert(id);
    PlistValue owned = loadPlist("defaultclothesbuyed.plist");
    ASSERT_TRUE(owned.get("buyedArray"));
    std::set<std::string> start;
    for (const PlistValue& id : owned.get("buyedArray")->items) {
        EXPECT_TRUE(record(id.text)) << id.text;
        // insert reports false when the id is already in the set, which exposes a duplicate.
        EXPECT_TRUE(start.insert(id.text).second) << id.text << " listed twice";
    }
    // The grading test counts hair as always worn, so a new player must own one from the start.
    EXPECT_TRUE(start.count(kDefaultHair));
    for (const std::string& id : allIds())
        EXPECT_TRUE(forSale(id) || rewards.count(id) || start.count(id))
            << id << " is not for sale and no reward grants it";
}

// Every rank must be reachable in every task with garments a player can
// buy: every combination of part scores is tried, a dress excluding a top
// and a bottom, the hair always worn.
TEST_F(SampleSet, EveryTaskGradingAllowsEveryRank) {
    PlistValue gradings = loadPlist("defaultgrading.plist");
    // With this count, finding the key of each task below also proves that there are no other
    // keys. Keys have at least two digits: task01, but task101.
    ASSERT_EQ(gradings.entries.size(), static_cast<size_t>(kTaskCount));
    for (int task = 1; task <= kTaskCount; ++task) {
        const std::string key = taskKey(task);
        const PlistValue* table = gradings.get(key);
        ASSERT_TRUE(table) << key;
        for (const auto& grade : table->entries) {
            EXPECT_TRUE(record(grade.first)) << key << " grades unknown " << grade.first;
            EXPECT_NE(std::string("ABCF").find(grade.second.text), std::string::npos) << key;
        }
        // Possible contributions of each part (0 = not worn, except hair).
        std::vector<std::set<long>> parts(kPartKeys.size());
        for (const std::string& id : allIds()) {
            // Garments that cannot be bought are left out, so no rank depends on a reward. The
            // default hair stays in because the player starts with it.
            if (!forSale(id) && id != kDefaultHair) continue;
            auto alias = kAliases.find(id);
            int p = id[0] - '1';
            // An alias lends its letter but not its weight: 2200 is graded by the letter of 4002
            // and weighted as a dress, so an A gives 2 * 100 * 60 = 12000. Rounding to whole
            // hundredths removes the float error, so equal scores merge in the set.
            parts[p].insert(std::lround(kPartWeights[p] * 100 *
                                        letterPoints(table->textAt(alias == kAliases.end() ? id : alias->second))));
        }
        // Starts at 1 because hair cannot be taken off. The added 0 also keeps a part with nothing
        // for sale from emptying the sums.
        for (size_t p = 1; p < parts.size(); ++p) parts[p].insert(0);
        // Hair, coat, socks, shoes and accessory go with either a dress
        // (which takes off the top and the bottom) or a top and a bottom.
        std::set<long> base = {0};
        for (size_t p : {0, 2, 5, 6, 7}) base = plus(base, parts[p]);
        // The 0 in the dress set covers wearing no dress; such outfits also occur among the sums
        // with a top and a bottom.
        std::set<long> withDress = plus(base, parts[1]);
        std::set<long> sums = plus(plus(base, parts[3]), parts[4]);
        bool rank[4] = {};  // S A B F, scores in hundredths
        // Hair, dress and shoes all graded A give 3000 + 12000 + 2400 = 17400, an S. Without the
        // shoes it is 15000, an A. Hair A with a coat B gives 3000 + 2800 = 5800, a B, and hair C
        // alone gives 250, an F.
        for (const std::set<long>* set : {&sums, &withDress})
            for (long s : *set) rank[s >= 16000 ? 0 : s >= 11000 ? 1 : s >= 5000 ? 2 : 3] = true;
        EXPECT_TRUE(rank[0] && rank[1] && rank[2] && rank[3]) << key << " cannot reach every rank";
    }
}

TEST_F(SampleSet, TasksStartLockedButTheFirstAndSpeakWithKnownVoices) {
    PlistValue tasks = loadPlist("defaulttasks.plist");
    ASSERT_EQ(tasks.entries.size(), static_cast<size_t>(kTaskCount));
    for (int task = 1; task <= kTaskCount; ++task) {
        const std::string key = taskKey(task);
        const PlistValue* t = tasks.get(key);
        ASSERT_TRUE(t) << key;
        EXPECT_EQ(t->textAt("index"), std::to_string(task));
        EXPECT_EQ(t->textAt("state"), task == 1 ? "1" : "0") << key;
        for (const char* zero : {"rank", "level", "topScore"}) EXPECT_EQ(t->textAt(zero), "0") << key;
        // Asserted because both entries are followed as pointers below.
        ASSERT_TRUE(t->get("bestMatch") && t->get("dialog")) << key;
        // The kind is checked apart from the emptiness, since an empty array or a text has no
        // entries either.
        EXPECT_EQ(t->get("bestMatch")->kind, PlistValue::Dict);
        EXPECT_TRUE(t->get("bestMatch")->entries.empty()) << key;
        EXPECT_FALSE(t->textAt("title").empty()) << key;
        const std::vector<PlistValue>& lines = t->get("dialog")->items;
        EXPECT_GE(lines.size(), task == 94 ? 9u : 1u) << key;
        for (const PlistValue& line : lines) {
            // A dialogue line holds the speaker's displayed name and not an id, so the speaker is
            // found by comparing with the text of the first string table.
            auto speaker = std::find_if(kSpeakers.begin(), kSpeakers.end(), [&](const Speaker& s) {
                return (*strings_)[s.stringId] == line.textAt("name");
            });
            ASSERT_NE(speaker, kSpeakers.end()) << key << ": unknown speaker " << line.textAt("name");
            // The speaker without a voice key has no portrait to look for either.
            if (speaker->voiceKey.empty()) continue;
            // The expression is added to both stems: speaker 106 with expression 2 needs the frame
            // tarupo2.png and the file voiceZibu2.wav.
            std::string expr = line.textAt("expression");
            EXPECT_TRUE(frames_->count(speaker->frameStem + expr + ".png")) << key << " portrait";
            EXPECT_TRUE(packHas("voice" + speaker->voiceKey + expr + ".wav")) << key << " voice";
        }
    }
    // Here the frame stem also names the sound, so these files exist beside those named by the
    // voice keys, and only expression 1 is asked for.
    for (const std::string& key : kRateDialogueKeys) {
        EXPECT_TRUE(frames_->count(key + "1.png")) << key;
        EXPECT_TRUE(packHas("voice" + key + "1.wav")) << key;
    }
}

TEST_F(SampleSet, ReserveGoalsAndCommentsAreWellFormed) {
    PlistValue notsale = loadPlist("defaultnotsale.plist");
    int pool = 0, reserved = 0;
    for (const auto& e : notsale.entries) {
        std::string index = e.second.textAt("index");
        // "R" becomes 0, which is outside the task range, so the check below has to accept it by
        // its text.
        int task = std::atoi(index.c_str());
        EXPECT_TRUE(record(e.first)) << e.first;
        EXPECT_TRUE(index == "R" || (task >= 1 && task <= kTaskCount)) << e.first;
        EXPECT_NE(std::string("SABF").find(e.second.textAt("rank")), std::string::npos) << e.first;
        // find also accepts an empty text and a run such as "AB", so the length is checked
        // separately.
        EXPECT_EQ(e.second.textAt("rank").size(), 1u) << e.first;
        (index == "R" ? pool : reserved)++;
    }
    // Both kinds must occur: garments held for a numbered task and garments in the general pool.
    EXPECT_GT(pool, 0);
    EXPECT_GT(reserved, 0);

    PlistValue goals = loadPlist("defaultachievement.plist");
    ASSERT_EQ(goals.entries.size(), static_cast<size_t>(kGoalCount));
    for (int g = 1; g <= kGoalCount; ++g) {
        // Goal keys are plain numbers without padding, unlike task keys. A missing goal reads as
        // "" and fails.
        std::string state = goals.textAt(std::to_string(g));
        EXPECT_TRUE(state == "0" || state == "1" || state == "2") << "goal " << g;
    }

    // A comment is drawn under a key from 1 to the count minus 1.
    PlistValue tucao = loadPlist("tucao.plist");
    for (const char* letter : {"S", "A", "B", "F"}) {
        const PlistValue* comments = tucao.get(letter);
        ASSERT_TRUE(comments) << letter;
        // With five entries, keys 1 to 4 must hold text. At least two entries are needed, or the
        // range from 1 to n - 1 would be empty.
        size_t n = comments->entries.size();
        EXPECT_GE(n, 2u) << letter;
        for (size_t k = 1; k < n; ++k)
            EXPECT_FALSE(comments->textAt(std::to_string(k)).empty()) << letter << " " << k;
    }
}

TEST_F(SampleSet, SpriteSheetsPointAtAtlasesThatHoldTheirFrames) {
    // Nineteen sheets in all: the portraits, and nine icon sheets in two variants each.
    std::vector<std::string> sheets = {"duihuabiaoqing-hd.plist"};
    for (int p = 1; p <= 9; ++p) {
        sheets.push_back("icon" + std::to_string(p) + "-hd.plist");
        sheets.push_back("icon" + std::to_string(p) + ".plist");
    }
    for (const std::string& name : sheets) {
        PlistValue sheet = loadPlist(name);
        ASSERT_TRUE(sheet.get("frames") && sheet.get("metadata")) << name;
        // The atlas name comes from the sheet itself, so a renamed picture shows up here as a size
        // that cannot be read.
        std::string atlas = sheet.get("metadata")->textAt("textureFileName");
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(atlas, w, h)) << name << " -> " << atlas;
        EXPECT_FALSE(sheet.get("frames")->entries.empty()) << name;
        for (const auto& f : sheet.get("frames")->entries) {
            // These stay unset until sscanf has filled them, so the check for four conversions
            // must stop the test before they are used. "{{2,4},{60,30}}" gives a corner of (2, 4)
            // and a size of 60 x 30.
            int x, y, fw, fh;
            ASSERT_EQ(std::sscanf(f.second.textAt("frame").c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &fw, &fh), 4)
                << name << " " << f.first;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + fw <= w && y + fh <= h) << name << " " << f.first;
        }
    }
}

// A rectangle of the 640 x 960 layout frame, y measured from the top.
struct FrameBox {
    // Since y runs down, the bottom is the larger number: top plus height.
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // Shared edges count as inside, so a box holds another of the same size and place.
    bool holds(const FrameBox& o) const {
        return o.left >= left && o.top >= top && o.right() <= right() && o.bottom() <= bottom();
    }
    // Strict comparisons: boxes that merely touch do not overlap. One ending at y 835 is clear of
    // one starting there.
    bool overlaps(const FrameBox& o) const {
        return o.left < right() && left < o.right() && o.top < bottom() && top < o.bottom();
    }
};

// Prints a box in failure messages as (left,top widthxheight), for example (144,425 60x30).
std::ostream& operator<<(std::ostream& out, const FrameBox& b) {
    return out << "(" << b.left << "," << b.top << " " << b.width << "x" << b.height << ")";
}

// The size of a picture file, or of a frame of a sprite sheet.
std::pair<int, int> pictureSize(const std::string& name, const std::string& sheet = "") {
    // The size stays 0 x 0 when the picture cannot be read; the failure is recorded here and the
    // caller goes on with an empty box.
    int w = 0, h = 0;
    if (sheet.empty()) {
        EXPECT_TRUE(pngSize(name, w, h)) << name;
    } else {
        PlistValue frames = loadPlist(sheet);
        // The size is taken from sourceSize and not from the rectangle in the atlas, because a
        // sprite is placed by its full size even when its empty border was trimmed.
        const PlistValue* frame = frames.get("frames") ? frames.get("frames")->get(name) : nullptr;
        EXPECT_TRUE(frame && std::sscanf(frame->textAt("sourceSize").c_str(), "{%d,%d}", &w, &h) == 2)
            << sheet << " " << name;
    }
    return {w, h};
}

// A box of `size` whose anchor point (x from the left, y from the bottom
// of the box, as nodes have it) sits at (x, y from the top).
FrameBox placed(std::pair<int, int> size, double x, double y, double anchorX, double anchorY) {
    // The vertical anchor counts upwards while y counts downwards, hence 1 - anchorY. A 60 x 30
    // box at (174, 440) with anchor 0.5, 0.5 gets left 174 - 30 = 144 and top 440 - 15 = 425. With
    // anchor 1, 1 the point is the right edge and the top.
    return FrameBox{x - anchorX * size.first, y - (1 - anchorY) * size.second, double(size.first),
                    double(size.second)};
}

// The screens place the award frame by its top-right corner, and the coin
// icon, the amount, the double-coin button (a child of the frame, placed
// from its bottom-left corner) and the diary's garment icons inside it.
TEST_F(SampleSet, TheAwardFrameHoldsWhatTheScreensPlaceInsideIt) {
    for (const char* frameName : {"P_jianglikuang-hd.png", "P_jianglikuang-tv-hd.png"}) {
        // Anchor 1, 1 fixes the right edge at 554 and the top at 314, so a picture of another size
        // moves only the left and bottom edges.
        FrameBox frame = placed(pictureSize(frameName), 554, 314, 1, 1);
        // One icon stands for the rest. The three places have right edges 144 apart, the last at
        // 534, which is 20 inside the frame's right edge.
        std::pair<int, int> icon = pictureSize("icon2001.png", "icon2-hd.plist");
        // The button's offsets belong to the frame's own space, where y goes up from the bottom,
        // so 245 is added to the left edge and 75 is taken from the bottom edge.
        struct Content {
            const char* what;
            FrameBox box;
        } contents[] = {
            {"coin icon", placed(pictureSize("P_jianglicoin-hd.png"), 120, 434, 0, 1)},
            // An amount of up to four digits at 24 points, centred.
            {"amount", placed({60, 30}, 174, 440, 0.5, 0.5)},
            {"double-coin button",
             placed(pictureSize("btn_doubleCoin.png"), frame.left + 245, frame.bottom() - 75, 0.5, 0.5)},
            {"first garment icon", placed(icon, 246, 388, 1, 1)},
            {"second garment icon", placed(icon, 390, 388, 1, 1)},
            {"third garment icon", placed(icon, 534, 388, 1, 1)},
        };
        for (const Content& c : contents)
            EXPECT_TRUE(frame.holds(c.box)) << frameName << " " << frame << " and the " << c.what << " " << c.box;
    }
}

TEST_F(SampleSet, TheDialoguePortraitsLeaveItsButtonsFree) {
    // Anchor 0, 1 makes each point the top-left corner, for the buttons as for the portraits
    // below.
    FrameBox buttons[] = {
        placed(pictureSize("fanhui-hd.png"), 14, 835, 0, 1),
        placed(pictureSize("S_accept-hd.png"), 137, 846, 0, 1),
        placed(pictureSize("S_complete-hd.png"), 382, 847, 0, 1),
    };
    // One expression stands for each speaker. The highest button starts at y 835, so a portrait
    // placed at y 492 clears them all while it is at most 343 high.
    struct Portrait {
        const char* frame;
        double x, y;
    } portraits[] = {
        {"tarupo2.png", 380, 492},       {"jiejie2.png", 393, 476},  {"haskovirelan2.png", 399, 497},
        {"shejishi2.png", 384, 489},     {"shaonian2.png", 392, 492}, {"sutovatova1.png", 22, 120},
    };
    for (const Portrait& p : portraits) {
        FrameBox box = placed(pictureSize(p.frame, "duihuabiaoqing-hd.plist"), p.x, p.y, 0, 1);
        for (const FrameBox& button : buttons) EXPECT_FALSE(box.overlaps(button)) << p.frame << " " << box << " covers " << button;
    }
}

// Sounds are read by their name's kind: WAV data for .wav files, MPEG
// audio (after its title tag) for .mp3 files.
TEST_F(SampleSet, EverySoundHoldsTheDataItsNameSays) {
    std::vector<std::string> sounds = {"tovatova.mp3", "ding.wav", "anjianyin.wav",
                                       "camera_click.wav", "huadongyin.wav", "jinbi.wav",
                                       "yichuanjian.wav", "yichuhuadong.wav"};
    for (int i = 1; i <= 4; ++i) sounds.push_back("buy" + std::to_string(i) + ".mp3");
    for (const std::string& name : sounds) {
        std::string data;
        readFile(packPath(name), data);
        // 44 bytes is the length of a plain WAV header, and the check also keeps the fixed offsets
        // read below inside the data, for both kinds of file.
        ASSERT_GE(data.size(), 44u) << name;
        if (name.substr(name.size() - 4) == ".wav") {
            EXPECT_EQ(data.substr(0, 4), "RIFF") << name;
            EXPECT_EQ(data.substr(8, 8), "WAVEfmt ") << name;
            // The data chunk starts at 36 only when the format chunk has 16 bytes and nothing
            // stands between the two: 12 + 8 + 16 = 36.
            EXPECT_EQ(data.substr(36, 4), "data") << name;
            continue;
        }
        ASSERT_EQ(data.substr(0, 3), "ID3") << name;
        // The tag's size uses 7 bits of each byte and leaves out its own 10-byte header. Size
        // bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the audio starts at offset 267.
        size_t tag = 10 + ((data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 |
                           (data[8] & 0x7f) << 7 | (data[9] & 0x7f));
        // Must come before the two reads below, which would otherwise run past a file that ends
        // with its tag.
        ASSERT_GT(data.size(), tag + 4) << name;
        // An MPEG frame opens with a run of set bits. The cast is needed where char is signed,
        // since 0xff would otherwise compare as -1.
        EXPECT_EQ(uint8_t(data[tag]), 0xff) << name << ": no MPEG frame after the tag";
        EXPECT_EQ(uint8_t(data[tag + 1]) & 0xf0, 0xf0) << name;
    }
}

// The game reads the pack through the engine's property-list reader: it
// takes every packaged list, with as many entries as this test's reader.
TEST_F(SampleSet, TheEngineReaderTakesEveryPackagedList) {
    for (const char* name : {"defaultclothes.plist", "defaultgrading.plist", "defaulttasks.plist",
                             "defaultnotsale.plist", "defaultachievement.plist",
                             "defaultclothesbuyed.plist", "tucao.plist", "icon1-hd.plist",
                             "duihuabiaoqing-hd.plist"}) {
        engine::Dictionary* root = engine::PropertyList::readDictionary(packPath(name));
        ASSERT_TRUE(root) << name;
        // The count covers the top level only; the catalogue's inner dictionaries are compared
        // below.
        EXPECT_EQ(root->count(), loadPlist(name).entries.size()) << name;
    }
    engine::Dictionary* catalogue = engine::PropertyList::readDictionary(packPath("defaultclothes.plist"));
    ASSERT_TRUE(catalogue);
    // A part that is missing or is not a dictionary adds nothing, so the total falls short and the
    // comparison fails.
    size_t garments = 0;
    for (const std::string& part : kPartKeys)
        if (auto* d = dynamic_cast<engine::Dictionary*>(catalogue->objectForKey(part))) garments += d->count();
    EXPECT_EQ(garments, allIds().size());
    // Drained last, after the final use of the dictionaries the engine's reader returned.
    engine::AutoreleasePool::instance().drain();
}
