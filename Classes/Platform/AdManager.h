// AdManager is the advertising policy: it decides which advertising the game
// asks the host for and when (banner, interstitials, rewarded videos, the
// more-games and notice views, offer walls), and carries the switches that
// the host's callbacks and the remote ad parameter string set. Requests reach
// the host through the AdImpl made by initialize(); before that they do
// nothing and the queries answer as a host without the method would.
//
// The ad parameter string is "key=value" entries separated by ";", list
// values separated by ","; the value "1" means on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class AdImpl;

class AdManager : public engine::Ref {
public:
    static AdManager* getInstance();
    ~AdManager() override;

    // Creates the AdImpl; always true.
    bool initialize();
    bool hasImpl() const { return adImpl_ != nullptr; }

    // The ad parameter string from the host.
    void onInitialized(const char* params);
    // The twelve prize weights of the "Lottery" value.
    void onInitLotteryOdds(const std::string& value);

    // Layout: the vertical factor that leaves the bottom band to the banner.
    float getScaleYForBanner() const;
    bool isOpenBanner() const { return true; }

    // Banner and interstitials.
    void showBanner();
    void showChaping();
    bool canShowChaPing();
    // The appraisal's interstitial counter over the stored "taskCount".
    void showTaskChaping();
    // The task list's test, after it counted an appraisal; refreshes the
    // frequency from the host.
    bool canShowTaskChaPing();
    // The stored appraisal count ("taskCount") plus one, held at the
    // largest int: the host shares the key and may write any value.
    static int nextTaskCount();

    // Rewarded videos.
    void showSP(int tag);
    bool canShowsShiPing();
    bool isOpenSp() const;
    // The video cool-down period in seconds (-1 when the host lacks it).
    int getResetTime();

    // More games, notice view.
    void showMoreGames();
    void closeMoreGames() { moregamesShowing_ = false; }
    void showNewMoreGames();
    bool canShowMoreGame();
    void showAnnounceView();

    // Offer walls.
    bool isOpenJFQ() const { return !jfqList_.empty(); }
    void showJFQ(int index);
    void checkJfq();
    bool JFQContain(const char* code) const;

    // Prize weights (offered; the prize board draws its own).
    int getLotteryOdds(int index) const;
    int getLotterySumOdds() const;

    void initPush() {}
    // Offered and uncalled: a video with tag 1, the guide, the rate prompt.
    void showTaskChaPing();
    void showGuide();
    void showRate(int appraisals);

    // Switches read by the screens.
    const std::string& getSpId() const { return spId_; }
    bool isPs() const { return ps_; }
    bool isRateOn() const { return rateOn_; }
    bool isWechatOn() const { return wechatOn_; }
    bool isMoregamesOn() const { return moregamesOn_; }
    bool isMoregamesShowing() const { return moregamesShowing_; }
    int getAdFrequency() const { return adFrequency_; }
    const std::vector<std::string>& getJfqList() const { return jfqList_; }
    const std::vector<int>& getLotteryOddsList() const { return lotteryOdds_; }

    // Switches set by the host's callbacks.
    bool isAdsAllowed() const { return adsAllowed_; }
    void setAdsAllowed(bool allowed) { adsAllowed_ = allowed; }
    bool isMoregamesAllowed() const { return moregamesAllowed_; }
    void setMoregamesAllowed(bool allowed) { moregamesAllowed_ = allowed; }
    bool isStatementOn() const { return statementOn_; }
    void setStatementOn(bool on) { statementOn_ = on; }
    bool isLoginChapingOn() const { return loginChapingOn_; }
    void setLoginChapingOn(bool on) { loginChapingOn_ = on; }

    // Back to the start values (tests).
    void reset();

private:
    AdManager();
    void applyEntry(const std::string& key, const std::string& value);
    void applyShipin(const std::string& value);
    bool isMultipleOfFrequency(int count) const;

    // Remote parameters.
    std::string spId_;
    std::unique_ptr<AdImpl> adImpl_;
    bool ps_ = true;
    bool rateOn_ = false;
    bool wechatOn_ = false;
    bool moregamesOn_ = false;
    bool moregamesShowing_ = false;
    int adFrequency_ = 0;
    std::vector<std::string> jfqList_;
    std::vector<int> lotteryOdds_;
    // Host switches.
    bool adsAllowed_ = true;
    bool moregamesAllowed_ = true;
    bool statementOn_ = false;
    bool loginChapingOn_ = false;
};
