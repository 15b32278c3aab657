// What the game's rules fix about the packaged files, written down once
// for the pack's tests: the garment ids that screens and rules name, the
// speakers, the part keys and weights, and the file-name patterns the code
// builds with printf-style conversions.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace packtest {

// The catalogue's part keys, in part order (garment ids start with the
// part's index + 1).
const std::vector<std::string> kPartKeys = {"toufa", "lianyiqun", "waitao", "shangyin",
                                            "xiazhuang", "wazi", "xiezi", "shipin"};
// Score weight of each part, in part order.
const std::vector<float> kPartWeights = {0.5f, 2, 1, 1, 1, 0.3f, 0.4f, 0.2f};

const std::string kDefaultHair = "1055";

// A garment judged as another one.
const std::map<std::string, std::string> kAliases = {
    {"1200", "1027"}, {"2200", "4002"}, {"2201", "2040"}, {"6200", "6020"},
    {"3200", "3008"}, {"7200", "7048"}, {"8200", "8060"}};

// Gifts of login days 2 to 7.
const std::vector<std::string> kLoginDayGarments = {"2116", "1113", "3114",
                                                    "6107", "8122", "7108"};
// The prize board's fixed prizes.
const std::vector<std::string> kPrizeBoardGarments = {"1262", "3262", "4262", "5262",
                                                      "6262", "7262", "8262"};

// Diary goals that ask for a set of garments.
const std::map<int, std::vector<std::string>> kDiarySets = {
    {1, {"4201", "4202", "4203", "4204", "4205", "4206", "4207", "4208", "4209", "4210", "4211",
         "4212"}},
    {20, {"1035", "3012", "3013", "4034", "5029", "6007", "7048", "8019", "8046"}},
    {21, {"1037", "2006", "6023", "7056", "8017", "8018", "8044"}},
    {22, {"1111", "2115", "6105", "7106", "8120"}},
    {23, {"1110", "4213", "5127", "6104", "7105", "8119"}},
    {24, {"1112", "4214", "5128", "6106", "7107", "8121"}},
    {25, {"1113", "2116", "3114", "6107", "7108", "8122"}},
    {27, {"1115", "4216", "5130", "6109", "7110", "8124"}},
    {28, {"1114", "3115", "4215", "5129", "6108", "7109", "8123"}},
    {29, {"1116", "3117", "4217", "5131", "6110", "7111", "8125"}},
    {32, {"1200", "2200", "3200", "6200", "7200", "8200"}}};

// Garments the diary awards.
const std::vector<std::string> kDiaryAwardGarments = {
    "8001", "8007", "8012", "8014", "8047", "8039", "8040", "2101", "8110", "8114",
    "5107", "8021", "8041", "4109", "8108", "2110", "4122", "5122", "8104", "1109",
    "5102", "8119", "8123", "4214", "1112", "5128", "8121", "6106", "7107"};

// Accessories and bottoms the doll layers in their own way.
const std::vector<std::string> kLayeringGarments = {
    "8067", "8023", "8027", "5039", "5005", "5008", "8049", "8050", "8051", "8052",
    "8053", "8054", "8055", "8056", "8057", "8058", "8001", "8002", "8005", "8008",
    "8009", "8010", "8011", "8013", "8015", "8017", "8019", "8020", "8021", "8024",
    "8026", "8059", "8061", "8062", "8063", "8064", "8065", "8066", "8068"};

// Garments whose card shows a picture of its own ("D" + id + "-hd.png").
const std::vector<std::string> kCardOwnPicture = {
    "1029", "1030", "1034", "1036", "1039", "1041", "1042", "1043", "1045", "1049",
    "2009", "2010", "2041", "3001", "3004", "3005", "3006", "3011", "3013", "3014",
    "3015", "4002", "6016", "7004", "7012", "7015", "7016", "7017", "7019", "7020",
    "7021", "7022", "7024", "7030", "7031", "7038", "7039", "7040", "7043", "7047",
    "7050", "7052", "7053", "7054", "8023", "8027", "8032", "8040"};
// Garments the card pins by their bottom-right corner.
const std::vector<std::string> kCardBottomAnchored = {"6103", "7100", "7101",
                                                      "7102", "7103", "7104"};

// Dialogue speakers: string id, voice key and portrait frame stem ("" for
// none).
struct Speaker {
    int stringId;
    std::string voiceKey;
    std::string frameStem;
};
const std::vector<Speaker> kSpeakers = {
    {106, "Zibu", "tarupo"},      {107, "Sister", "jiejie"},
    {108, "Virelan Hasko", "haskovirelan"}, {109, "Designer", "shejishi"},
    {110, "Teenager", "shaonian"}, {111, "PemmiSu", "sutovatova"},
    {112, "", ""}};
// The rate dialogue's speakers use their frame stems as voice keys.
const std::vector<std::string> kRateDialogueKeys = {"tarupo", "sutovatova"};

// Files the game writes into its writable folder; they are not packaged.
const std::vector<std::string> kSavedFiles = {
    "clothesbuyed.plist", "tasks.plist", "fgrading.plist", "notsale.plist",
    "achievement.plist", "mmsetting.plist", "screenshot.jpg"};

// Number of tasks and diary goals.
const int kTaskCount = 101;
const int kGoalCount = 32;

// True when one of the lists above names `id`.
inline bool inList(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace packtest
