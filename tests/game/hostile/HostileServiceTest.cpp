// The service client against a hostile service over loopback HTTP: a real
// HTTP peer answers with replies built to crash, flood or fool the client,
// and the real transfer, reader and reply handler take them. Nothing may
// crash, nothing may be granted from a refused reply, the log may hold no
// body and no secret, and no reply may hold the GL thread up for long.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Dressup/DescriptionLayer.h"
#include "Mail/LoginLayer.h"
#include "Platform/AdManager.h"
#include "Widgets/DialogLayer.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/service/ServiceFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

using WallClock = std::chrono::steady_clock;

// The GL thread's own processor time: what a frame costs, whatever else the
// machine is doing.
std::chrono::nanoseconds threadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// What the peer's session holds, which must never reach the log or a file.
const char* const kAccount = "acct-7f3e91";
const char* const kPassportSecret = "pp-5ae2c0d1";
const char* const kTokenSecret = "tk-c0ffee42";
const char* const kMobileSecret = "13900001234";
const char* const kQqSecret = "qq-884411";

// How much processor time handling one reply may take on the GL thread: half
// a frame of 1/60 s. Replies are parsed on the HTTP worker, so even one
// 1 MiB text field, which the XML parser takes 10-20 ms to read, costs a
// frame well under a millisecond. The sanitizer build is far slower.
#if defined(__SANITIZE_ADDRESS__)
const double kFrameBudgetMs = 400;
#else
const double kFrameBudgetMs = 8;
#endif

std::string times(const std::string& text, size_t count)
{
    std::string repeated;
    repeated.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i) repeated += text;
    return repeated;
}

std::string items(const std::string& entry, size_t count) { return times("<list>" + entry + "</list>", count); }

// One answer of the peer.
struct Answer {
    int status = 200;
    std::string body = "<r><hret>0</hret></r>";
    std::string location;  // a redirect's target
    int delayMs = 0;
    bool chunked = false;
};

// A plain answer: 200 with this body.
Answer ok(std::string body)
{
    Answer answer;
    answer.body = std::move(body);
    return answer;
}

// A loopback HTTP peer that answers each path as it was told.
class HostilePeer {
public:
    HostilePeer()
    {
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HostilePeer()
    {
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    void set(const std::string& path, Answer answer)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(answer);
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response)
    {
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = answers_.find(request.path);
            if (found != answers_.end()) answer = found->second;
        }
        if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        response.status = answer.status;
        if (!answer.location.empty()) response.set_header("Location", answer.location);
        if (!answer.chunked) {
            response.set_content(answer.body, "text/xml");
            return;
        }
        auto body = std::make_shared<std::string>(std::move(answer.body));
        response.set_chunked_content_provider("text/xml", [body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            const size_t piece = std::min<size_t>(64 * 1024, body->size() - offset);
            return sink.write(body->data() + offset, piece);
        });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
};

// Records each reply's status and hands it on to the game's own receiver.
class ForwardingReceiver : public OrvexCallbackInterface {
public:
#define HOSTILE_FORWARD(op)                          \
    void op(OrvexResponse* response) override        \
    {                                                \
        statuses.push_back({#op, response->status}); \
        OrvexCallback::getInstance()->op(response);  \
    }
    HOSTILE_FORWARD(onLogin)
    HOSTILE_FORWARD(onReportStatus)
    HOSTILE_FORWARD(onSetInfo)
    HOSTILE_FORWARD(onGetInfo)
    HOSTILE_FORWARD(onCollectRecord)
    HOSTILE_FORWARD(onGetWeekLeaderboardBySum)
    HOSTILE_FORWARD(onGetWeekLeaderboardByMax)
    HOSTILE_FORWARD(onGetLeaderboardBySum)
    HOSTILE_FORWARD(onGetLeaderboardByMax)
    HOSTILE_FORWARD(onChangeGold)
    HOSTILE_FORWARD(onPushMailUser2)
    HOSTILE_FORWARD(onPushMailQuestion)
    HOSTILE_FORWARD(onGetMail)
    HOSTILE_FORWARD(onGetMailList)
    HOSTILE_FORWARD(onAddFriend)
    HOSTILE_FORWARD(onGetFriendList)
    HOSTILE_FORWARD(onGetNotice)
    HOSTILE_FORWARD(onGetPush)
    HOSTILE_FORWARD(onGetCurrency)
    HOSTILE_FORWARD(onAcceptCurrency)
    HOSTILE_FORWARD(onGetGift)
    HOSTILE_FORWARD(onJifenService)
    HOSTILE_FORWARD(onActiveJifenService)
    HOSTILE_FORWARD(onCPJifenService)
    HOSTILE_FORWARD(onGetRecommend)
    HOSTILE_FORWARD(onGetDefinedItem)
    HOSTILE_FORWARD(onExchange)
#undef HOSTILE_FORWARD

    std::vector<std::pair<std::string, int>> statuses;
};

}  // namespace

class HostileServiceTest : public service_test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        configure("127.0.0.1", std::to_string(hostile.port()), "orvex");
        ASSERT_TRUE(StringManager::getInstance()->initialize(0));
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        DicManager::shareDicManager()->manageData();
        base_ = Scene::create();
        runScene(base_);
        Orvex::getInstance()->initialize(&forward, true);
        clearRecordedMessageBoxes();
    }

    void TearDown() override
    {
        // Whatever the test did, no secret and no body reached the log.
        for (const LogLine& line : logs().lines()) {
            for (const char* secret : {kAccount, kPassportSecret, kTokenSecret, kMobileSecret, kQqSecret}) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << "logged: " << line.text.substr(0, 200);
            }
            EXPECT_LT(line.text.size(), 300u) << "a long log line: " << line.text.substr(0, 200);
        }
        AdManager::getInstance()->reset();
        ServiceTest::TearDown();
    }

    // Opens the session with a login reply that carries the secrets.
    void logIn()
    {
        const std::string login = std::string("<r><hret>0</hret><uid>77</uid><passport>") + kPassportSecret +
                                  "</passport><md5>" + kTokenSecret + "</md5></r>";
        hostile.set("/orvex/login", ok(login));
        hostile.set("/orvex/getinfo", ok(std::string("<r><hret>0</hret><nickname>Mira</nickname><qq>") +
                                         kQqSecret + "</qq><mobile>" + kMobileSecret + "</mobile></r>"));
        forward.statuses.clear();
        Orvex::getInstance()->login(kAccount, "game", "v1", "user", "ua", "chan", "mail", kMobileSecret);
        // The login, and the profile, mail list and push it asks for.
        ASSERT_TRUE(pumpUntilReplies(4));
        ASSERT_EQ(forward.statuses[0], (std::pair<std::string, int>{"onLogin", kOrvexSuccess}));
        // Of a reply the log says only its size.
        EXPECT_TRUE(logs().contains("login reply: " + std::to_string(login.size()) + " bytes"));
        forward.statuses.clear();
        clearRecordedMessageBoxes();
    }

    // Runs frames until `count` replies came, or 10 s; each frame is timed.
    bool pumpUntilReplies(size_t count)
    {
        const WallClock::time_point end = WallClock::now() + std::chrono::seconds(10);
        while (forward.statuses.size() < count && WallClock::now() < end) {
            const std::chrono::nanoseconds start = threadTime();
            frames(1);
            longestFrame = std::max(longestFrame, threadTime() - start);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return forward.statuses.size() >= count;
    }

    // The reply to one request: its status, or -1 when none came.
    int replyTo(bool (Orvex::*request)(const char*), const char* argument)
    {
        forward.statuses.clear();
        Orvex* service = Orvex::getInstance();
        (service->*request)(argument);
        return pumpUntilReplies(1) ? forward.statuses[0].second : -1;
    }

    int replyTo(bool (Orvex::*request)())
    {
        forward.statuses.clear();
        Orvex* service = Orvex::getInstance();
        (service->*request)();
        return pumpUntilReplies(1) ? forward.statuses[0].second : -1;
    }

    HostilePeer hostile;
    ForwardingReceiver forward;
    Scene* base_ = nullptr;
    // The most processor time one frame took on the GL thread.
    std::chrono::nanoseconds longestFrame{};
    double longestFrameMs() const { return std::chrono::duration<double, std::milli>(longestFrame).count(); }
};

TEST_F(HostileServiceTest, StrayEndTagsAndDeepNestingAreRefusedUnparsed)
{
    // Under the size limit, so that only the depth walk stands in its way.
    const std::string attack = times("</a>", 100000) + "<r><hret>0</hret>" + times("<a>", 150000) + "</r>";
    ASSERT_LT(attack.size(), 1u << 20);
    // The login reply needs no session.
    hostile.set("/orvex/login", ok(attack));
    Orvex::getInstance()->login(kAccount, "game", "v1", "user", "ua", "chan", "mail", kMobileSecret);
    ASSERT_TRUE(pumpUntilReplies(1));
    EXPECT_EQ(forward.statuses[0].second, kOrvexRefused);
    EXPECT_FALSE(Orvex::getInstance()->getInfo()) << "a refused login opens no session";

    logIn();
    hostile.set("/orvex/getinfo", ok(attack));
    EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexRefused);
    EXPECT_EQ(test::find<LoginLayer>(base_), nullptr);
    EXPECT_TRUE(logs().contains("OrvexImpl: the reply is refused unread: "));
    EXPECT_LT(longestFrameMs(), kFrameBudgetMs);
}

TEST_F(HostileServiceTest, RepliesOverAMebibyteAreUnfinishedTransfers)
{
    logIn();
    const std::string huge = "<r><hret>0</hret><nickname>" + std::string(30u << 20, 'x') + "</nickname></r>";
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "no declared length" : "declared length");
        Answer answer;
        answer.body = huge;
        answer.chunked = chunked;
        hostile.set("/orvex/getinfo", answer);
        logs().clear();
        EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexTransportFailure);
        EXPECT_TRUE(logs().contains("transfer aborted"));
        // The player is told the transfer did not finish, not that the
        // service refused.
        EXPECT_TRUE(logs().contains("OrvexCallback::onGetInfo failed!"));
        EXPECT_NE(test::find<DialogLayer>(Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_TRUE(recordedMessageBoxes().empty());
        frames(120);
    }

    // The limit itself: a reply of exactly 1 MiB is read, one byte more is
    // not. The one that is read is the dearest reply to parse.
    const std::string head = "<r><hret>0</hret><nickname>";
    const std::string tail = "</nickname></r>";
    const std::string fits = head + std::string((1u << 20) - head.size() - tail.size(), 'n') + tail;
    hostile.set("/orvex/getinfo", ok(fits));
    EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexSuccess);
    hostile.set("/orvex/getinfo", ok(fits + " "));
    EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexTransportFailure);
    EXPECT_LT(longestFrameMs(), kFrameBudgetMs);
}

TEST_F(HostileServiceTest, RefusedExchangesGrantNothing)
{
    logIn();
    DicManager* manager = DicManager::shareDicManager();
    const std::string money = manager->getMoney();
    ASSERT_FALSE(manager->hasClotheBuyed("3001"));
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"twenty thousand coin items", "<r><hret>0</hret>" + items("1@c@a@b@100", 20000) + "</r>"},
        {"twenty thousand copies of a garment", "<r><hret>0</hret>" + items("2@3001@a@b@0", 20000) + "</r>"},
        {"a failing status with items", "<r><hret>1</hret>" + items("1@c@a@b@100", 3) + items("2@3001@a@b@0", 1) +
                                            "</r>"},
        {"an HTML page", "<html><body><list>1@c@a@b@100</list><list>2@3001@a@b@0</list></body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecordedMessageBoxes();
        hostile.set("/orvex/acceptInviteCodeService", ok(c.body));
        EXPECT_EQ(replyTo(&Orvex::exchange, "CODE"), kOrvexRefused);
        EXPECT_EQ(manager->getMoney(), money);
        EXPECT_FALSE(manager->hasClotheBuyed("3001"));
        EXPECT_TRUE(test::findAll<DescriptionLayer>(base_).empty());
        // Only the refusal notice.
        ASSERT_EQ(recordedMessageBoxes().size(), 1u);
        EXPECT_EQ(recordedMessageBoxes()[0].text, StringManager::getInstance()->getString(4));
        EXPECT_EQ(recordedMessageBoxes()[0].title, StringManager::getInstance()->getString(21));
    }
    EXPECT_LT(longestFrameMs(), kFrameBudgetMs);

    // A good reply still grants.
    hostile.set("/orvex/acceptInviteCodeService",
                ok("<r><hret>0</hret>" + items("1@c@a@b@100", 1) + items("2@3001@a@b@0", 1) + "</r>"));
    EXPECT_EQ(replyTo(&Orvex::exchange, "CODE"), kOrvexSuccess);
    EXPECT_EQ(std::stoll(manager->getMoney()), std::stoll(money) + 100);
    EXPECT_TRUE(manager->hasClotheBuyed("3001"));
}

TEST_F(HostileServiceTest, ASlowReplyLeavesTheFramesRunning)
{
    logIn();
    Answer slow;
    slow.delayMs = 1500;
    hostile.set("/orvex/getinfo", slow);
    const WallClock::time_point start = WallClock::now();
    EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexSuccess);
    EXPECT_GE(WallClock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_LT(longestFrameMs(), kFrameBudgetMs) << "the frames went on while the reply was slow";
}

TEST_F(HostileServiceTest, RedirectsAreNotFollowed)
{
    logIn();
    for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1/reply", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(target);
        Answer redirect;
        redirect.status = 302;
        redirect.location = target;
        redirect.body = "<r><hret>0</hret><nickname>moved</nickname></r>";
        hostile.set("/orvex/getinfo", redirect);
        EXPECT_EQ(replyTo(&Orvex::getInfo), kOrvexTransportFailure);
    }
}

TEST_F(HostileServiceTest, NoStoredFileHoldsTheSessionsSecrets)
{
    logIn();
    hostile.set("/orvex/acceptInviteCodeService", ok("<r><hret>0</hret>" + items("1@c@a@b@5", 1) + "</r>"));
    EXPECT_EQ(replyTo(&Orvex::exchange, "CODE"), kOrvexSuccess);
    DicManager::shareDicManager()->save();
    engine::SaveJournal::getInstance()->flush();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir().path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        for (const char* secret : {kAccount, kPassportSecret, kTokenSecret}) {
            EXPECT_EQ(content.str().find(secret), std::string::npos) << entry.path();
        }
    }
}
