// DicManager is the truth of the game: the garment catalogue, the owned
// garments, the 101 story tasks and their records, the gradings, money and
// counters, the diary goals, the video cool-down timers and the mail flags.
//
// The title screen creates it (shareDicManager) and runs manageData once:
// missing saved files are seeded from their packaged defaults, then the
// saved property lists are loaded in a fixed order. From then on the held
// dictionaries are the live state. Every change rewrites the whole file
// that holds it before the changing operation returns, but "rewrites" means
// handed to the save journal: reads see the new version at once, and the
// journal's writer thread puts it on disk a few milliseconds later (more on
// a slow disk), behind the frame; the background and exit paths wait for
// it. A failed write is logged, the change stays in memory to be written
// whole by the next one, and the player is told once that progress is not
// being saved. A change of the game that spans several files (coins and a
// garment, a task state and its counter) is made inside one SavedChange, so
// it reaches the disk whole or not at all. Screens borrow what the manager
// holds and never write a saved file themselves.
//
// Plain fields that screens read and write directly are public; everything
// runs on the GL thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/GameTypes.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
class Node;
class String;
}  // namespace engine

class CoinsBar;
class MyIndexPath;
class NTask;
class StatusBar;
struct MailInfo;

// A screen that hands out the reward of a finished rewarded video.
class VideoRewardDelegate {
public:
    virtual void getVideoRewards(int tag) = 0;

protected:
    ~VideoRewardDelegate() = default;
};

// The part of a garment id: its first digit minus one; -1 for a null id or
// one that does not start with a digit.
int getClothesTypeByName(const char* garmentId);

class DicManager : public engine::Ref {
public:
    static DicManager* shareDicManager();
    // Drops the one manager so the next shareDicManager starts afresh, as a
    // new process would (tests).
    static void destroyInstance();
    ~DicManager() override;

    // Saved files and the start-up load.
    void manageData();
    void moveDefaultDataToPrivateDocuments();
    bool loadClothesBuyedArchive();
    bool loadClothesConfig();
    bool loadGradingConfig();
    bool loadFGradingConfig();
    engine::Dictionary* getAllTaskDictionary();
    void setAppraisingTaskToAppraised();
    void checkTshirtUpdate();
    static engine::Dictionary* getMMSettings();
    bool setMMSettings(int turns);

    // Garment catalogue and owned garments.
    engine::Dictionary* getFilesDicAtKeyArrayIndex(int type);
    engine::Dictionary* getFileDicByFileName(const char* garmentId);
    const engine::String* getPriceByFileName(const char* garmentId);
    engine::Dictionary* getClothesDic();
    engine::Array* getFileNamesWithPriceAescAtKeyArrayIndex(int type);
    int getSaleCount() const { return saleCount; }
    bool hasClotheBuyed(const char* garmentId);
    bool setClotheBuyed(const char* garmentId);
    // Several at once, with one write of the owned-garments file.
    bool setClothesBuyed(const std::vector<std::string>& garmentIds);
    engine::Array* getBuyedArrayByClothesType(int type);
    bool getClothesTipsState(const char* garmentId);

    // The not-for-sale reward reserve.
    static engine::Dictionary* getNotsaleDic();
    static int getTaskRankByRankString(const char* letter);
    engine::Array* getNotsalesKeyArrayByTaskIndex(int taskIndex, int achievedRank);
    engine::Array* getNotsalesKeyArrayByRequirmentRandomAndTaskRank(int achievedRank);
    bool removeKeyArrayFromNotSale(engine::Array* garmentIds);

    // Task store.
    static std::string getAllTaskKeyNameByIndex(int index);
    engine::Dictionary* getTaskDictionaryAtIndex(int index);
    NTask* getNTaskByIndex(int index);
    int taskCount();
    static int getTaskCount() { return 101; }
    static int getPages() { return 21; }
    int getPage();
    bool setTaskState(int state, int index);
    bool setTaskRank(int rank, int index);
    bool setTaskLevel(int level, int index);
    bool setBestMatch(engine::Dictionary* outfit, int index);
    engine::Dictionary* getBestMatchAtIndex(int index);
    engine::Dictionary* getGradingAtIndex(int index);
    static engine::Dictionary* getMod();
    bool setFGradingConfig(const char* taskIndex);

    // Tasks in progress, kept in the stored settings.
    bool isTasking();
    int getCurrTaskId();
    void addOneTasking(int taskIndex);
    void removeOneTasking(int unused = 0);
    int getProgressingTask() const { return progressingTask; }
    void setProgressingTask(int index) { progressingTask = index; }

    // Money and the first-share bonus.
    std::string getMoney();
    void setMoney(const char* amount);
    void addMoney(const char* amount);
    void delMoney(int amount);
    bool taskFirstShare(NTask* task);
    void addMoneyIfFirstShare(NTask* task);
    static std::string getJFQCount();
    void addJFQCount(int n);

    // Dates, saved counters and the mail red dot.
    std::string getServerDate();
    void setServerDate(const char* date);
    bool getMailTipsState() const { return mailTipsState; }
    void setMailTipsState(bool state);
    void save();

    // The mail list (empty on this platform) and its flags.
    void setMailList(const std::vector<MailInfo*>& mails);
    void cleanMailList();
    int getMailCount() const { return static_cast<int>(mailList.size()); }
    MailInfo* getMailByIndex(int index) const;
    void setViewMailId(const char* id);
    const std::string& getViewMailId() const { return viewMailId; }
    void deleteViewMail();
    void setMailSending(bool sending) { mailSending = sending; }
    bool isMailSending() const { return mailSending; }
    void setShowMailLayer(bool show) { showMailLayerFlag = show; }
    bool isShowMailLayer() const { return showMailLayerFlag; }

    // The shared coin counter and message ticker, moved between scenes.
    void showCoinsBar(engine::Node* parent);
    void refreshCoinsBar();
    void showStatusTips(const char* text, bool autoHide);

    // Sound, font, background and the hub busy flag.
    void playEffect(const char* file);
    static std::string getFontName();
    std::string CurrBgName();
    int getMainLayerStatus() const { return mainLayerStatus; }
    void setMainLayerStatus(int status) { mainLayerStatus = status; }

    // Progress report to the game service: the eight texts, and sending them.
    std::vector<std::string> getDiaryReport();
    void sendAllDiary();

    // Diary goals.
    MyIndexPath* getIndexsWithDiaryIndex(int goal);
    MyIndexPath* getIndexsReachTaskRank(int rank, int count);
    MyIndexPath* getIndexsWithClothesNumber(int count);
    MyIndexPath* getfGrading();
    MyIndexPath* getIndexsWithClothes(engine::Array* garmentIds);
    static engine::Dictionary* getAchieveMentDic();
    int getAchieveMentTypeWithDiaryIndex(int goal);
    bool setAchieveMentType(int type, int goal);
    void checkAchieveMentifReachedWithLayer(engine::Node* layer);
    bool checkAchieveMentifReachedWithLayer(engine::Node* layer, const char* unused);

    // Video cool-down timers, rewards and the free-chance time.
    static int64_t GetTime();
    void setMainLastTime();
    void setClothesLastTime();
    void setLotteryLastTime();
    int64_t getMainResetTime();
    int64_t getClothesResetTime();
    int64_t getLotteryResetTime();
    static std::string getResetString(int64_t seconds);
    void videoCallBack(int tag);
    static void SPShowSucc();
    void SPShowSucc2();
    static void SPShowFail();
    static int isAtFreeChanceTime();
    void OrvexLogin();

    // State, in the order and with the start values the game relies on.
    bool matchHasClothes = false;
    int freeLotteryChances = 0;
    bool taskJustAccepted = false;
    int64_t loginLocalTime = 0;
    int loginServerHour = 0;
    std::vector<int> freeChanceHours;
    bool freeLotteryFlag = false;
    int backgroundPackOwned = 0;
    int firstBackgroundOwned = 0;
    int backgroundIndex = 0;
    int statLts = 0;
    int screenshotCount = 0;
    int statEsbs = 0;
    int statBbs = 0;
    bool loginRewardChecked = false;
    int statCt = 0;
    engine::Array* saleClothes = nullptr;
    VideoRewardDelegate* videoMainLayer = nullptr;
    VideoRewardDelegate* videoLotteryLayer = nullptr;
    VideoRewardDelegate* videoClothesLayer = nullptr;
    int saleCount = 0;
    bool lotteryVideoPending = false;
    engine::Array* notSaleClothes = nullptr;
    engine::Dictionary* clothesCatalogue = nullptr;
    engine::Dictionary* gradingConfig = nullptr;
    engine::Dictionary* fGradingConfig = nullptr;
    engine::Dictionary* clothesBuyedArchive = nullptr;
    engine::Array* clothesTypeNames = nullptr;
    engine::Dictionary* allTaskDictionary = nullptr;
    CoinsBar* coinsBar = nullptr;
    StatusBar* statusBar = nullptr;
    std::vector<MailInfo*> mailList;
    std::string viewMailId;
    bool mailSending = false;
    bool showMailLayerFlag = false;
    bool mailTipsState = true;
    int loginUid = 0;
    std::string serverDate;
    int progressingTask = 0;
    int mainLayerStatus = 0;
    int64_t clothesLastTime = 120;
    int64_t mainLastTime = 0;
    int64_t lotteryLastTime = 120;
    bool popupLock = false;

private:
    DicManager();

    // The stored settings of the background choice and counters, read back
    // once per process so a restart keeps them.
    void restoreSavedCounters();
    // Whether a saved file must be seeded: it is missing, or it does not
    // parse (it is then logged and kept aside) and has no previous version
    // that does. A file that parses is held for its loader, so the start-up
    // load reads each saved file once.
    bool needsSeed(const char* fileName);
    // A saved file's dictionary: the one held since its check, else read.
    engine::Dictionary* readSavedFile(const char* fileName);
    bool saveTasks();
    bool setTaskKey(int index, const char* key, engine::Ref* value);
    engine::Array* ownedGarments();
    int64_t resetTimeLeft(int64_t& start, const char* key, bool followStoredKey, void (DicManager::*restart)());
    void restartTimer(int64_t& start, const char* key);

    bool countersRestored_ = false;
    // Saved files checked at start-up and not yet taken by their loader.
    engine::Dictionary* checkedFiles_ = nullptr;
};
