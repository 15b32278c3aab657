/*
 * Carries calls between the game and the host class through HostMethod. Commands all travel as
 * text through one host method, callMethod; queries fetch a number, a flag or a text; the
 * callbacks hand their values to DicManager. Commands and queries go to kHostClass, while
 * getParam() and shareWithJpg() use kDeviceClass.
 */
#include "Platform/AndroidHelper.h"

#include "Common/StringWithFormat.h"
#include "Data/DicManager.h"
#include "Platform/HostMethod.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

using namespace engine;

const char* const kHostClass = "com/velk/fendravoli/TovaTovaAndroid";
const char* const kDeviceClass = "com/ziduruzovo/tovatovaEN/TovaTovaAndroid";

namespace {

int askInt(const char* method)
{
    // Holds the default beforehand, because the result of callInt() is not checked.
    int answer = -1;
    HostMethod::callInt(kHostClass, method, answer);
    return answer;
}

bool askBool(const char* method)
{
    bool answer = false;
    HostMethod::callBool(kHostClass, method, answer);
    return answer;
}

}  // namespace

bool AndroidHelper::callMethod(const char* command)
{
    // A null command becomes an empty text, so the log and the host get a real string.
    const char* text = command ? command : "";
    log("你调用了%s", text);
    return HostMethod::callVoidWithText(kHostClass, "callMethod", text);
}

int AndroidHelper::getCDTime()
{
    return askInt("c2d_getCDTime");
}

bool AndroidHelper::c2d_canShowChaPing()
{
    return askBool("c2d_canShowChaPing");
}

bool AndroidHelper::c2d_canShowShiPing()
{
    return askBool("c2d_canShowShiPing");
}

bool AndroidHelper::c2d_canShowMore()
{
    // The small "s" in the name matters, since Java methods are looked up by exact spelling.
    return askBool("c2d_canshowMore");
}

int AndroidHelper::getInterstitialAdFrequency()
{
    return askInt("getInterstitialAdFrequency");
}

std::string AndroidHelper::getParam(const char* key)
{
    std::string value;
    HostMethod::callTextWithText(kDeviceClass, "getParam", key ? key : "", value);
    return value;
}

void AndroidHelper::shareWithJpg(const char* path)
{
    HostMethod::callVoidWithText(kDeviceClass, "shareWithJpg", path ? path : "");
}

void AndroidHelper::showVideo(int tag)
{
    // Tag 3 sends "showVideo,3".
    callMethod(engine::format("showVideo,%d", tag).c_str());
}

void AndroidHelper::ShowMore(const char* command)
{
    callMethod(command);
}

void AndroidHelper::onVideoOver(int tag)
{
    DicManager::shareDicManager()->videoCallBack(tag);
}

void AndroidHelper::onJFQConsumeOver(int coins)
{
    // addMoney() is given the amount as text.
    DicManager::shareDicManager()->addMoney(StringWithFormat("%d", coins));
}

void AndroidHelper::addJFQCount(int points)
{
    DicManager::shareDicManager()->addJFQCount(points);
}
