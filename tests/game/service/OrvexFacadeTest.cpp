/*
 * Tests the Orvex singleton from initialize() through login to finalize(), and what its request
 * calls answer in each state. A table holds one ready-made call per operation, so that whole sets
 * can be run before initialization and with a closed session. Later tests send logins to the
 * fixture's peer and compare the receiver's recorded calls and the session held by OrvexImpl.
 * Requests are refused until initialize() has run and, apart from login, until a login has
 * succeeded.
 */
#include <functional>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "tests/game/service/ServiceFixture.h"

using namespace service_test;

namespace {

Orvex* orvex() { return Orvex::getInstance(); }

// Every request forwarder, by its operation name.
struct Forwarder {
    const char* name;
    std::function<bool()> call;
};

// The table is built on first use. Its lambdas fetch the singleton when called and keep no
// pointer, so the rows still work after a test finalizes and initializes again. A row's name must
// match the start of the operation's log line, because the closed-session test builds the expected
// text from it. An operation without a row is not covered by the tests that loop over the table.
const std::vector<Forwarder>& forwarders()
{
    static const std::vector<Forwarder> all = {
        {"login", [] { return orvex()->login("a", "g", "v", "u", "ua", "c", "m", "1"); }},
        {"reportStatus", [] { return orvex()->reportStatus("1"); }},
        {"setInfo", [] { return orvex()->setInfo("n", "q", "m"); }},
        {"getInfo", [] { return orvex()->getInfo(); }},
        {"collectRecord", [] { return orvex()->collectRecord("t", "p", "v"); }},
        {"getWeekLeaderboardBySum", [] { return orvex()->getWeekLeaderboardBySum("10"); }},
        {"getWeekLeaderboardByMax", [] { return orvex()->getWeekLeaderboardByMax("10"); }},
        {"getLeaderboardBySum", [] { return orvex()->getLeaderboardBySum(); }},
        {"getLeaderboardByMax", [] { return orvex()->getLeaderboardByMax(); }},
        {"changeGold", [] { return orvex()->changeGold("1", "2", "k"); }},
        {"pushMailUser2", [] { return orvex()->pushMailUser2("9", "n"); }},
        {"pushMailQuestion", [] { return orvex()->pushMailQuestion("t", "c"); }},
        {"getMail", [] { return orvex()->getMail("system", "1"); }},
        {"getMailList", [] { return orvex()->getMailList("system"); }},
        {"addFriend", [] { return orvex()->addFriend("9"); }},
        {"getFriendList", [] { return orvex()->getFriendList(); }},
        {"getNotice", [] { return orvex()->getNotice(); }},
        {"getPush", [] { return orvex()->getPush(); }},
        {"getCurrency", [] { return orvex()->getCurrency(); }},
        {"acceptCurrency", [] { return orvex()->acceptCurrency("1", "2", "3", "4", "5", "6", "7", "8"); }},
        {"getGift", [] { return orvex()->getGift("1"); }},
        {"jifenService", [] { return orvex()->jifenService("d", "1"); }},
        {"activeJifenService", [] { return orvex()->activeJifenService(); }},
        {"cpJifenService", [] { return orvex()->cpJifenService("d", "1"); }},
        {"getRecommend", [] { return orvex()->getRecommend(); }},
        {"getDefinedItem", [] { return orvex()->getDefinedItem("1"); }},
        {"exchange", [] { return orvex()->exchange("CODE"); }},
    };
    return all;
}

}  // namespace

TEST_F(ServiceTest, BeforeInitializeEveryForwarderAnswersFalseSilently)
{
    // Starting from 1 makes the check for 0 below meaningful: one of the refused calls has to
    // reset the status even though no client exists.
    DicManager::shareDicManager()->setMainLayerStatus(1);
    for (const Forwarder& forwarder : forwarders()) EXPECT_FALSE(forwarder.call()) << forwarder.name;
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(DicManager::shareDicManager()->getMainLayerStatus(), 0);
    // A request sent by mistake gets ten frames to go out before the peer's record is checked.
    frames(10);
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(ServiceTest, ClosedSessionStopsEveryOperationButLoginWithItsLogLine)
{
    initialize();
    for (const Forwarder& forwarder : forwarders()) {
        // login is allowed with a closed session, so it would send a request and spoil the checks
        // after the loop.
        if (std::string(forwarder.name) == "login") continue;
        // Clearing before each call ties the single expected log line to this operation.
        logs().clear();
        EXPECT_FALSE(forwarder.call()) << forwarder.name;
        EXPECT_EQ(logs().count(std::string(forwarder.name) + " failed: Please login first!"), 1u) << forwarder.name;
    }
    frames(10);
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(ServiceTest, MailListWithClosedSessionClearsTheHubBusyFlag)
{
    initialize();
    DicManager::shareDicManager()->setMainLayerStatus(1);
    EXPECT_FALSE(orvex()->getMailList("system"));
    EXPECT_TRUE(logs().contains("getMailList failed: Please login first!"));
    EXPECT_EQ(DicManager::shareDicManager()->getMainLayerStatus(), 0);
}

TEST_F(ServiceTest, InitializeReadsTheSettingsOnceAndKeepsTheFirstReceiver)
{
    struct Case {
        const char* name;
        bool debug;
        std::string host, port, domain;
        std::string expectedDebug;
    };
    const Case cases[] = {
        {"debug set", true, "10.0.0.1", "8080", "svc", "1"},
        {"debug clear", false, "10.0.0.1", "8080", "svc", "0"},
        {"missing configuration", true, "", "", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An existing client keeps its first settings, so without this call the second and third
        // cases would still see those of the first.
        orvex()->finalize();
        configure(c.host, c.port, c.domain);
        RecordingReceiver other;
        EXPECT_TRUE(orvex()->initialize(&receiver, c.debug));
        // The second call passes another receiver and the opposite debug flag. It still returns
        // true, but the checks below find the values of the first call.
        EXPECT_TRUE(orvex()->initialize(&other, !c.debug));
        const OrvexImpl* impl = orvex()->getImpl();
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->getCallback(), &receiver);
        EXPECT_EQ(impl->getSetting().debug, c.expectedDebug);
        EXPECT_EQ(impl->getSetting().host, c.host);
        EXPECT_EQ(impl->getSetting().port, c.port);
        EXPECT_EQ(impl->getSetting().domain, c.domain);
        EXPECT_EQ(impl->getUid(), "");
    }
}

TEST_F(ServiceTest, FinalizeIsSafeTwiceAndBeforeInitialize)
{
    // This first call comes before the test has made a client and must do nothing.
    orvex()->finalize();
    initialize();
    orvex()->finalize();
    orvex()->finalize();
    EXPECT_FALSE(orvex()->isInitialized());
    EXPECT_FALSE(orvex()->getInfo());
    initialize();
    EXPECT_TRUE(orvex()->isInitialized());
}

TEST_F(ServiceTest, LoginFillsTheSessionBeforeAnyReplyAndOnlyASuccessOpensIt)
{
    // The reply carries a uid, but its hret of 1 refuses the login, so the uid must not be taken
    // over.
    peer.reply("/orvex/login", 200, "<r><hret>1</hret><uid>77</uid></r>");
    initialize();
    EXPECT_TRUE(orvex()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555"));
    // No frame has run yet, so the values checked here come from the arguments and not from the
    // reply.
    const UserSession& session = orvex()->getImpl()->getSession();
    EXPECT_EQ(session.accountId, "acc");
    EXPECT_EQ(session.game, "game");
    EXPECT_EQ(session.version, "v1");
    EXPECT_EQ(session.userId, "user");
    EXPECT_EQ(session.userua, "ua");
    EXPECT_EQ(session.chanId, "chan");
    EXPECT_EQ(session.mailDomain, "mail");
    // The passport is put together from two arguments: "acc", "@", "mail" and ".com".
    EXPECT_EQ(session.passport, "acc@mail.com");
    EXPECT_EQ(session.mobile, "555");

    ASSERT_TRUE(pumpUntilCalls(1));
    EXPECT_EQ(receiver.calls[0].status, kOrvexRefused);
    EXPECT_EQ(orvex()->getImpl()->getUid(), "");
    EXPECT_FALSE(orvex()->getInfo());

    openSession();
    EXPECT_EQ(orvex()->getImpl()->getUid(), "77");
    EXPECT_TRUE(orvex()->getInfo());
}

TEST_F(ServiceTest, ARequestInFlightKeepsTheClientAliveAfterFinalize)
{
    initialize();
    EXPECT_TRUE(orvex()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555"));
    // The login is still unanswered here. Its answer must reach the receiver although the
    // singleton has let go of the client.
    orvex()->finalize();
    ASSERT_TRUE(pumpUntilCalls(1));
    EXPECT_EQ(receiver.calls[0].operation, "onLogin");
    EXPECT_EQ(receiver.calls[0].status, kOrvexSuccess);
}

TEST_F(ServiceTest, AClientMadeAgainKeepsSendingWhileTheOldOneIsAnswered)
{
    initialize();
    EXPECT_TRUE(orvex()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555"));
    orvex()->finalize();
    initialize();
    // The new client sends while the old client's login is still open. Two calls are awaited, one
    // for each login, so a request lost in the change-over shows as a timeout.
    EXPECT_TRUE(orvex()->login("acc2", "game", "v1", "user", "ua", "chan", "mail", "555"));
    ASSERT_TRUE(pumpUntilCalls(2)) << "the new client's request was dropped";
    EXPECT_EQ(receiver.calls[1].status, kOrvexSuccess);
    EXPECT_EQ(peer.received().size(), 2u);
    EXPECT_FALSE(logs().contains("dropped"));
}
