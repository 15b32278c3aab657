// AdImpl turns each advertising request of the ad policy into the fixed
// command text the host understands, sent through AndroidHelper, or into a
// host query. Operations for ad networks this platform does not carry do
// nothing.
#pragma once

#include <string>

class AdImpl {
public:
    virtual ~AdImpl() = default;

    // Offer walls.
    void showYMWall();
    void showDLWall();
    void showYSWall();
    void showWPWall();
    void showDJWall();
    void show360Wall();
    void show4399Wall();
    void showDMWall();
    void showTapWall();
    void showDRWall() {}
    void showLMWall() {}
    void showAWWall() {}
    void showMIXWall() {}

    // Banner, interstitial, notice view, videos, guide, rate.
    void showAdmobBanner();
    void showAdmobChaping();
    void showNoticeView();
    void showVGSP(int tag);
    void showGuide();
    void showRate() {}
    void initPush() {}

    // More-games views of the other networks' wording.
    void showMoreGames();
    void showNewMoreGames();

    // Host queries.
    int getInterstitialAdFrequency();
    int and_getCDTime();
    bool canShowCP();
    bool canShowSP();
    bool canShowMore();

    // The commands of other ad networks' banners, interstitials, videos and
    // sharing ("showYSBanner", "showMIXChaping", "showYMSP", ...): sends the
    // named command when it is one of them; false for any other name.
    bool showOtherNetwork(const std::string& command);
};
