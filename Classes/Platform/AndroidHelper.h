// AndroidHelper is the library's side of the host bridge: static wrappers
// around the host class's static methods (commands, yes/no and number
// queries, device values) and the native halves of two host callbacks.
// Every call looks the method up anew; when the host lacks it, the call is
// not made and the documented default is answered.
#pragma once

#include <string>

// The host class that receives commands and analytics and exports every
// native callback, and the class that answers device values.
extern const char* const kHostClass;
extern const char* const kDeviceClass;

class AndroidHelper {
public:
    // Sends a command text (logged first); true when the host was called.
    static bool callMethod(const char* command);
    // Video cool-down period in seconds; -1 when the host lacks it.
    static int getCDTime();
    // Readiness queries; false when the host lacks them.
    static bool c2d_canShowChaPing();
    static bool c2d_canShowShiPing();
    static bool c2d_canShowMore();
    // Interstitial every n appraisals; -1 when the host lacks it.
    static int getInterstitialAdFrequency();
    // A device value by key ("phoneImei", "phoneType", "phoneNumber"); ""
    // when the host lacks it.
    static std::string getParam(const char* key);
    // Shares a picture file.
    static void shareWithJpg(const char* path);

    // Command helpers.
    static void showVideo(int tag);
    static void ShowMore(const char* command);

    // Native halves of the host's callbacks.
    static void onVideoOver(int tag);
    static void onJFQConsumeOver(int coins);
    static void addJFQCount(int points);

    AndroidHelper() = delete;
};
