// The host bridge with no host at all: every query answers its default,
// commands are logged and go nowhere, and the device helpers never store a
// hardware identity.
#include <cctype>

#include "Common/SysUtils.h"
#include "Common/UserConfig.h"
#include "FoundationEnv.h"
#include "Platform/AndroidHelper.h"
#include "Platform/UMengManager.h"
#include "engine/platform/UserDefault.h"

namespace {

class HostDefaultsTest : public FoundationEnv {};

TEST_F(HostDefaultsTest, QueriesAnswerTheirDefaults)
{
    // With no host, numbers answer -1, yes-or-no queries false and texts an empty string. Callers
    // have to read -1 as "unknown" and not as a real time or frequency.
    EXPECT_EQ(AndroidHelper::getCDTime(), -1);
    EXPECT_EQ(AndroidHelper::getInterstitialAdFrequency(), -1);
    EXPECT_FALSE(AndroidHelper::c2d_canShowChaPing());
    EXPECT_FALSE(AndroidHelper::c2d_canShowShiPing());
    EXPECT_FALSE(AndroidHelper::c2d_canShowMore());
    EXPECT_EQ(AndroidHelper::getParam("phoneImei"), "");
    EXPECT_FALSE(UMengManager::getInstance()->onEvent("Click_Lottery"));
}

TEST_F(HostDefaultsTest, CommandsAreLoggedEvenWithoutAHost)
{
    EXPECT_FALSE(AndroidHelper::callMethod("showGuide"));
    AndroidHelper::showVideo(-1);
    AndroidHelper::ShowMore("showNewMoreGames");
    EXPECT_FALSE(AndroidHelper::callMethod(nullptr));
    // A failed call is still logged, and the null method name appears as an empty command, hence
    // the fourth entry.
    EXPECT_EQ(commandsSent(), (std::vector<std::string>{"showGuide", "showVideo,-1", "showNewMoreGames", ""}));
}

TEST_F(HostDefaultsTest, DeviceIdIsARandomInstallIdKeptOnce)
{
    std::string first = SysUtils::getDeviceId();
    ASSERT_EQ(first.size(), 32u);
    // The cast matters: isdigit is undefined for a negative char.
    for (char c : first) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
    // The id is also kept in the user configuration, which is why the second call below returns
    // the same one and does not draw a new one.
    EXPECT_EQ(UserConfig::getInstance()->getIdfa(""), first);
    EXPECT_EQ(SysUtils::getDeviceId(), first);
    EXPECT_EQ(SysUtils::getPhoneNumber(), "");
    EXPECT_TRUE(SysUtils::isConnected());
}

TEST_F(HostDefaultsTest, HardwareIdsOnlyLeaveAsADigest)
{
    std::string digest = SysUtils::digestOfHardwareId("356938035643809");
    EXPECT_EQ(digest.size(), 64u);
    EXPECT_EQ(digest.find("356938035643809"), std::string::npos);
    // The same input must give the same digest, while a change in the last digit alone must give
    // another.
    EXPECT_EQ(digest, SysUtils::digestOfHardwareId("356938035643809"));
    EXPECT_NE(digest, SysUtils::digestOfHardwareId("356938035643808"));
}

}  // namespace
