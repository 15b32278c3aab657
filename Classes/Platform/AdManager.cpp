#include "Platform/AdManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <numeric>

#include "Common/Config/GameConfigs.h"
#include "Common/Utils.h"
#include "Platform/AdImpl.h"
#include "Platform/AndroidHelper.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Shrinks a height of 960 to 883.2, which leaves 76.8 for the banner.
const float kBannerScaleY = 0.92f;
const size_t kLotterySegments = 12;

bool isOn(const std::string& value)
{
    return value == "1";
}

// The offer wall each provider code opens; codes not listed open nothing.
const std::map<std::string, void (AdImpl::*)()>& offerWalls()
{
    // Built once, on the first call. showJFQ() finds its wall here by code, so a further wall
    // needs just one more row.
    static const std::map<std::string, void (AdImpl::*)()> walls = {
        {"YM", &AdImpl::showYMWall},   {"DL", &AdImpl::showDLWall},     {"YS", &AdImpl::showYSWall},
        {"WP", &AdImpl::showWPWall},   {"DJ", &AdImpl::showDJWall},     {"360", &AdImpl::show360Wall},
        {"4399", &AdImpl::show4399Wall}, {"DM", &AdImpl::showDMWall}, {"tapjoy", &AdImpl::showTapWall},
    };
    return walls;
}

}  // namespace

AdManager* AdManager::getInstance()
{
    static AdManager instance;
    return &instance;
}

AdManager::AdManager() = default;

AdManager::~AdManager() = default;

bool AdManager::initialize()
{
    // A second call keeps the AdImpl already made.
    if (!adImpl_) adImpl_.reset(new AdImpl());
    return true;
}

void AdManager::reset()
{
    spId_.clear();
    // After this, initialize() has to run again before requests reach the AdImpl.
    adImpl_.reset();
    ps_ = true;
    rateOn_ = wechatOn_ = moregamesOn_ = moregamesShowing_ = false;
    adFrequency_ = 0;
    jfqList_.clear();
    lotteryOdds_.clear();
    adsAllowed_ = moregamesAllowed_ = true;
    statementOn_ = loginChapingOn_ = false;
}

void AdManager::onInitialized(const char* params)
{
    if (!params) {
        log("AdManager::onInitialized: no parameter string.");
        return;
    }
    for (std::string entry : Utils::split(params, ";")) {
        if (entry.empty()) continue;
        size_t chaping = entry.find("Chaping");
        // Cuts off whatever stands before "Chaping", so "XYChaping=1" becomes "Chaping=1", a key
        // that applyEntry() passes over.
        if (chaping != std::string::npos) entry.erase(0, chaping);
        std::vector<std::string> pair = Utils::split(entry, "=");
        // "AD=3" gives two pieces and is kept; "AD" and "A=B=C" are skipped, and the loop goes on
        // with the next entry.
        if (pair.size() != 2 || pair[0].empty()) continue;
        applyEntry(pair[0], pair[1]);
    }
}

void AdManager::applyEntry(const std::string& key, const std::string& value)
{
    if (key == "AD") {
        // Text that is not a number gives 0, which switches the task interstitial off.
        adFrequency_ = std::atoi(value.c_str());
    } else if (key == "PS") {
        // "Shipin" writes ps_ too, so the later of the two entries in the string wins.
        ps_ = isOn(value);
    } else if (key == "Rate") {
        rateOn_ = isOn(value);
    } else if (key == "Wechat") {
        // A refused entry leaves the switch at its earlier value; it does not turn it off.
        if (!adsAllowed_) return;
        wechatOn_ = isOn(value);
        GameConfigs::getInstance()->setWechatOn(wechatOn_);
    } else if (key == "Lottery") {
        onInitLotteryOdds(value);
    } else if (key == "Moregames") {
        if (!moregamesAllowed_) return;
        moregamesOn_ = isOn(value);
        GameConfigs::getInstance()->setMoregamesOn(moregamesOn_);
    } else if (key == "JFQ") {
        if (!adsAllowed_) return;
        jfqList_ = Utils::split(value, ",");
        checkJfq();
    } else if (key == "Shipin") {
        applyShipin(value);
    }
    // "Chaping", "WechatMS", "Banner", "ShipinCD" and unknown keys are not used.
}

void AdManager::applyShipin(const std::string& value)
{
    if (!adsAllowed_) {
        // Gives the same state as a sent "0": isOpenSp() is false and ps_ is true.
        spId_ = "0";
        ps_ = true;
        return;
    }
    std::vector<std::string> ids = Utils::split(value, ",");
    spId_ = ids.empty() ? std::string() : ids.front();
    // A real video id lets the screens offer videos; "0" (or no id) hides them.
    ps_ = !isOpenSp();
}

void AdManager::onInitLotteryOdds(const std::string& value)
{
    // Cleared before the checks, so a bad value leaves no odds at all and never the old ones.
    lotteryOdds_.clear();
    std::vector<std::string> pieces = Utils::split(value, ",");
    if (pieces.size() != kLotterySegments) return;
    for (const std::string& piece : pieces) {
        int weight = std::atoi(piece.c_str());
        // One weight that is zero, negative or not a number drops the whole list. It therefore
        // holds either nothing or twelve positive weights.
        if (weight <= 0) {
            lotteryOdds_.clear();
            return;
        }
        lotteryOdds_.push_back(weight);
    }
}

float AdManager::getScaleYForBanner() const
{
    return isOpenBanner() ? kBannerScaleY : 1.0f;
}

void AdManager::showBanner()
{
    if (adImpl_) adImpl_->showAdmobBanner();
}

void AdManager::showChaping()
{
    if (adImpl_) adImpl_->showAdmobChaping();
}

bool AdManager::canShowChaPing()
{
    return adImpl_ && adImpl_->canShowCP();
}

bool AdManager::isMultipleOfFrequency(int count) const
{
    // A negative frequency counts by its magnitude; -1 makes every count one.
    // Widened: the stored count is shared with the host, and the lowest int
    // divided by -1 would trap.
    return adFrequency_ != 0 && static_cast<long long>(count) % adFrequency_ == 0;
}

void AdManager::showTaskChaping()
{
    if (adFrequency_ == 0) return;
    UserDefault* settings = UserDefault::getInstance();
    int count = nextTaskCount();
    if (isMultipleOfFrequency(count)) showChaping();
    settings->setIntegerForKey("taskCount", count);
    settings->flush();
}

int AdManager::nextTaskCount()
{
    int count = UserDefault::getInstance()->getIntegerForKey("taskCount", 0);
    return count == INT_MAX ? count : count + 1;
}

bool AdManager::canShowTaskChaPing()
{
    // Overwrites the frequency from the parameter string. Without an AdImpl it becomes -1, so
    // every count passes. The count is only read here, so the caller must have raised it before.
    adFrequency_ = adImpl_ ? adImpl_->getInterstitialAdFrequency() : -1;
    return isMultipleOfFrequency(UserDefault::getInstance()->getIntegerForKey("taskCount", 0));
}

void AdManager::showSP(int tag)
{
    if (adImpl_) adImpl_->showVGSP(tag);
}

bool AdManager::canShowsShiPing()
{
    return adImpl_ && adImpl_->canShowSP();
}

bool AdManager::isOpenSp() const
{
    return !spId_.empty() && spId_ != "0";
}

int AdManager::getResetTime()
{
    return adImpl_ ? adImpl_->and_getCDTime() : -1;
}

void AdManager::showMoreGames()
{
    // moregamesShowing_ blocks a second request until closeMoreGames() clears it, which the host's
    // closeMore callback does.
    if (!moregamesOn_ || !adImpl_ || moregamesShowing_) return;
    moregamesShowing_ = true;
    AndroidHelper::callMethod("showNewMoreGames");
}

void AdManager::showNewMoreGames()
{
    log("为什么不谈出moregame");
    // Sends the same command as showMoreGames(), but without its checks and without marking the
    // view as showing.
    AndroidHelper::callMethod("showNewMoreGames");
}

bool AdManager::canShowMoreGame()
{
    return adImpl_ && adImpl_->canShowMore();
}

void AdManager::showAnnounceView()
{
    if (adImpl_) adImpl_->showNoticeView();
}

void AdManager::showJFQ(int index)
{
    // The index counts in the list as checkJfq() left it, not in the list that was sent.
    if (!adImpl_ || index < 0 || index >= static_cast<int>(jfqList_.size())) return;
    auto wall = offerWalls().find(jfqList_[index]);
    if (wall == offerWalls().end()) return;
    AdImpl* impl = adImpl_.get();
    // The map holds member function pointers, which need an object to be called on.
    void (AdImpl::*open)() = wall->second;
    (impl->*open)();
}

void AdManager::checkJfq()
{
    // Drops empty and "0" codes and keeps the order: "YM,0,DL" becomes YM and DL, so DL moves from
    // index 2 to index 1.
    std::vector<std::string> kept;
    for (const std::string& code : jfqList_) {
        if (!code.empty() && code != "0") kept.push_back(code);
    }
    jfqList_.swap(kept);
}

bool AdManager::JFQContain(const char* code) const
{
    if (!code) return false;
    for (const std::string& entry : jfqList_) {
        if (entry == code) return true;
    }
    return false;
}

int AdManager::getLotteryOdds(int index) const
{
    if (index < 0 || index >= static_cast<int>(lotteryOdds_.size())) return 0;
    return lotteryOdds_[index];
}

int AdManager::getLotterySumOdds() const
{
    if (lotteryOdds_.size() != kLotterySegments) return 0;
    // Summed wide: twelve weights from the parameter string can pass the int
    // range; the sum is held at its largest value.
    long long sum = std::accumulate(lotteryOdds_.begin(), lotteryOdds_.end(), 0LL);
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

void AdManager::showTaskChaPing()
{
    // Differs in name from showTaskChaping() only by the capital P: this one asks for a video and
    // leaves "taskCount" alone.
    showSP(1);
}

void AdManager::showGuide()
{
    if (adImpl_) adImpl_->showGuide();
}

void AdManager::showRate(int appraisals)
{
    // Only these exact values pass: 20 does, 21 does not.
    bool milestone = appraisals == 10 || appraisals == 20 || appraisals == 50;
    if (adImpl_ && rateOn_ && milestone && !UserDefault::getInstance()->getBoolForKey("rated", false)) {
        adImpl_->showRate();
    }
}
