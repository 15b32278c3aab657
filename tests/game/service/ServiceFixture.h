// The service client's test fixture: a real HTTP peer on 127.0.0.1 that
// records what it receives and answers each path with a chosen reply, a
// receiver that records every reply callback (copying what the record held,
// since records die when the callback returns), and a GameTest whose game
// configuration points the client at the peer.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Depends/OrvexSDK/OrvexCallbackInterface.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "tests/support/GameTest.h"

namespace service_test {

// The peer. Every path answers 200 with "<r><hret>0</hret></r>" unless a
// reply was set for it.
class ServicePeer {
public:
    struct Seen {
        std::string method;
        std::string target;  // path and query as sent
        std::string body;
        std::string contentType;
        std::multimap<std::string, std::string> params;  // decoded query and form fields
    };

    ServicePeer();
    ~ServicePeer();

    int port() const { return port_; }
    void reply(const std::string& path, int status, const std::string& body);
    std::vector<Seen> received();

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, std::pair<int, std::string>> replies_;
};

// One receiver call and the data its record carried.
struct Call {
    std::string operation;
    int status = -1;
    OrvexResponse* record = nullptr;  // only valid during the call
    std::vector<MailInfo> mails;
    std::vector<ItemInfo> items;
    std::vector<LeaderboardElement> leaders;
    std::vector<FriendInfo> friends;
    std::vector<NoticeInfo> notices;
    std::vector<PushInfo> pushes;
    std::vector<std::string> texts;  // text fields in record order
    std::vector<int> numbers;        // int fields in record order
};

class RecordingReceiver : public OrvexCallbackInterface {
public:
#define SERVICE_TEST_RECORD(op) \
    void op(OrvexResponse* response) override { record(#op, response); }
    SERVICE_TEST_RECORD(onLogin)
    SERVICE_TEST_RECORD(onReportStatus)
    SERVICE_TEST_RECORD(onSetInfo)
    SERVICE_TEST_RECORD(onGetInfo)
    SERVICE_TEST_RECORD(onCollectRecord)
    SERVICE_TEST_RECORD(onGetWeekLeaderboardBySum)
    SERVICE_TEST_RECORD(onGetWeekLeaderboardByMax)
    SERVICE_TEST_RECORD(onGetLeaderboardBySum)
    SERVICE_TEST_RECORD(onGetLeaderboardByMax)
    SERVICE_TEST_RECORD(onChangeGold)
    SERVICE_TEST_RECORD(onPushMailUser2)
    SERVICE_TEST_RECORD(onPushMailQuestion)
    SERVICE_TEST_RECORD(onGetMail)
    SERVICE_TEST_RECORD(onGetMailList)
    SERVICE_TEST_RECORD(onAddFriend)
    SERVICE_TEST_RECORD(onGetFriendList)
    SERVICE_TEST_RECORD(onGetNotice)
    SERVICE_TEST_RECORD(onGetPush)
    SERVICE_TEST_RECORD(onGetCurrency)
    SERVICE_TEST_RECORD(onAcceptCurrency)
    SERVICE_TEST_RECORD(onGetGift)
    SERVICE_TEST_RECORD(onJifenService)
    SERVICE_TEST_RECORD(onActiveJifenService)
    SERVICE_TEST_RECORD(onCPJifenService)
    SERVICE_TEST_RECORD(onGetRecommend)
    SERVICE_TEST_RECORD(onGetDefinedItem)
    SERVICE_TEST_RECORD(onExchange)
#undef SERVICE_TEST_RECORD

    std::vector<Call> calls;
    // Set to take the first mail out of a mail list reply (the caller deletes it).
    bool stealFirstMail = false;
    MailInfo* stolen = nullptr;

private:
    void record(const char* operation, OrvexResponse* response);
};

class ServiceTest : public test::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the configuration at the peer (or at nothing with empty values).
    static void configure(const std::string& host, const std::string& port, const std::string& domain);
    // Initialises the facade with the recording receiver and the debug flag.
    void initialize(bool debug = true);
    // Logs in with fixed session values; the peer answers uid 77.
    void openSession();
    // Runs frames until the receiver has `count` calls or 5 s passed.
    bool pumpUntilCalls(size_t count);
    // Runs frames until the peer has seen `count` requests or 5 s passed.
    bool pumpUntilReceived(size_t count);

    ServicePeer peer;
    RecordingReceiver receiver;
};

}  // namespace service_test
