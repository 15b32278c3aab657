/*
 * Passes advertising requests on to AndroidHelper. The show methods with a body send one command
 * text each, except showVGSP(), which hands over its tag, and the queries return the helper's
 * answer unchanged. showOtherNetwork() takes the text from its caller and checks it against a
 * fixed list first. No state is kept, so the calls need no order.
 */
#include "Platform/AdImpl.h"

#include <algorithm>
#include <array>

#include "Platform/AndroidHelper.h"

namespace {

// The size must match the number of names. With fewer names the rest would be null pointers, which
// showOtherNetwork() would compare with a std::string.
const std::array<const char*, 22> kOtherNetworkCommands = {
    "showYSBanner", "showDJBanner", "show360Banner", "show4399Banner", "showInmobiBanner",
    "showWPBanner", "showWDJBanner", "showGDTBanner", "showMIXChaping", "showLJKChaping",
    "showYSChaping", "showWPChaping", "show360Chaping", "show4399Chaping", "showWDJChaping",
    "showCSChaping", "showInmobiChaping", "showGDTChaping", "showBTChaping", "showYDChaping",
    "showYMSP", "shareToFaceBook"};

}  // namespace

void AdImpl::showYMWall() { AndroidHelper::callMethod("showYMWall"); }
void AdImpl::showDLWall() { AndroidHelper::callMethod("showDLWall"); }
void AdImpl::showYSWall() { AndroidHelper::callMethod("showYSWall"); }
void AdImpl::showWPWall() { AndroidHelper::callMethod("showWPWall"); }
void AdImpl::showDJWall() { AndroidHelper::callMethod("showDJWall"); }
void AdImpl::show360Wall() { AndroidHelper::callMethod("show360Wall"); }
void AdImpl::show4399Wall() { AndroidHelper::callMethod("show4399Wall"); }
void AdImpl::showDMWall() { AndroidHelper::callMethod("showDMWall"); }
// The command text is longer than the method's name here.
void AdImpl::showTapWall() { AndroidHelper::callMethod("showTapjoyWall"); }

void AdImpl::showAdmobBanner() { AndroidHelper::callMethod("showAdmobBanner"); }
void AdImpl::showAdmobChaping() { AndroidHelper::callMethod("showAdmobChaping"); }
void AdImpl::showNoticeView() { AndroidHelper::callMethod("showNoticeView"); }
void AdImpl::showVGSP(int tag) { AndroidHelper::showVideo(tag); }
void AdImpl::showGuide() { AndroidHelper::callMethod("showGuide"); }

void AdImpl::showMoreGames() { AndroidHelper::callMethod("showMoregames"); }
void AdImpl::showNewMoreGames() { AndroidHelper::callMethod("showNewMoregames"); }

int AdImpl::getInterstitialAdFrequency() { return AndroidHelper::getInterstitialAdFrequency(); }
int AdImpl::and_getCDTime() { return AndroidHelper::getCDTime(); }
bool AdImpl::canShowCP() { return AndroidHelper::c2d_canShowChaPing(); }
bool AdImpl::canShowSP() { return AndroidHelper::c2d_canShowShiPing(); }
bool AdImpl::canShowMore() { return AndroidHelper::c2d_canShowMore(); }

bool AdImpl::showOtherNetwork(const std::string& command)
{
    // Compares characters, not pointers, and needs the whole name in the same case: "showYSBanner"
    // is found, "showysbanner" is not.
    bool known = std::find(kOtherNetworkCommands.begin(), kOtherNetworkCommands.end(), command) !=
                 kOtherNetworkCommands.end();
    if (known) AndroidHelper::callMethod(command.c_str());
    // Tells only that the name is in the list; whether the host was reached is not reported.
    return known;
}
