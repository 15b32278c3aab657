/*
 * Provides the local HTTP server, the recording receiver and the fixture that connects both to the
 * client under test. The server answers on threads of its own, so its request log and prepared
 * replies are guarded by a mutex. The receiver's calls have no lock and are waited for by running
 * frames on the test's thread. SetUp() points the configuration at the server's port, and a test
 * then calls initialize() and usually openSession() before anything else.
 */
#include "tests/game/service/ServiceFixture.h"

#include <chrono>
#include <stdexcept>

#include "Common/Config/GameConfigs.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "engine/network/HttpClient.h"

namespace service_test {

namespace {
using Clock = std::chrono::steady_clock;
// Upper limit for a wait. The pump functions return as soon as their count is reached, so only a
// failing test takes this long.
const std::chrono::milliseconds kPatience(5000);
}  // namespace

ServicePeer::ServicePeer()
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    };
    server_.Post(".*", handler);
    server_.Get(".*", handler);
    // Any free port is taken, and binding happens before the thread starts, so the port number is
    // already known to the fixture.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the service peer cannot bind a port");
    // The constructor returns only once the server is running, so a test cannot send a request too
    // early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServicePeer::~ServicePeer()
{
    // Makes listen_after_bind() return; without it the join below would wait forever.
    server_.stop();
    thread_.join();
}

void ServicePeer::reply(const std::string& path, int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A later reply for the same path replaces the earlier one and stays in force for every
    // following request.
    replies_[path] = {status, body};
}

std::vector<ServicePeer::Seen> ServicePeer::received()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read it while the server goes on recording.
    return seen_;
}

void ServicePeer::answer(const httplib::Request& request, httplib::Response& response)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the answer goes out, so a test can see a request whose reply has not yet
    // reached the receiver.
    seen_.push_back(Seen{request.method, request.target, request.body, request.get_header_value("Content-Type"),
                         std::multimap<std::string, std::string>(request.params.begin(), request.params.end())});
    // Looked up by path without the query, while the recorded target includes it. A path with no
    // prepared reply gets status 200 and hret 0.
    auto found = replies_.find(request.path);
    response.status = found == replies_.end() ? 200 : found->second.first;
    response.set_content(found == replies_.end() ? "<r><hret>0</hret></r>" : found->second.second, "text/xml");
}

// Copies the contents by value, so tests can inspect them after the call; call.record keeps only
// the pointer. The casts are independent checks, not alternatives, because one response can match
// several: a mail reply fills both texts and the gold numbers.
void RecordingReceiver::record(const char* operation, OrvexResponse* response)
{
    Call call;
    call.operation = operation;
    call.status = response->status;
    call.record = response;
    if (auto* r = dynamic_cast<GetMailListResponse*>(response)) {
        if (stealFirstMail && !r->list.empty()) {
            // Done before the copy loop, so the taken mail does not show up in call.mails.
            stolen = r->list.front();
            r->list.erase(r->list.begin());
        }
        for (MailInfo* mail : r->list) call.mails.push_back(*mail);
    }
    // Matches on the shared list type, so the defined-item and exchange replies are both recorded
    // here.
    if (auto* r = dynamic_cast<OrvexListResponse<ItemInfo>*>(response)) {
        for (ItemInfo* item : r->list) call.items.push_back(*item);
    }
    if (auto* r = dynamic_cast<OrvexListResponse<LeaderboardElement>*>(response)) {
        for (LeaderboardElement* row : r->list) call.leaders.push_back(*row);
    }
    if (auto* r = dynamic_cast<GetFriendListResponse*>(response)) {
        for (FriendInfo* row : r->list) call.friends.push_back(*row);
    }
    if (auto* r = dynamic_cast<GetNoticeResponse*>(response)) {
        for (NoticeInfo* row : r->list) call.notices.push_back(*row);
    }
    if (auto* r = dynamic_cast<GetPushResponse*>(response)) {
        for (PushInfo* row : r->list) call.pushes.push_back(*row);
    }
    if (auto* r = dynamic_cast<LoginResponse*>(response)) {
        call.numbers = {r->uid};
        call.texts = {r->passport, r->md5, r->date};
    }
    if (auto* r = dynamic_cast<GetInfoResponse*>(response)) call.texts = {r->nickname, r->qq, r->mobile};
    if (auto* r = dynamic_cast<GetMailResponse*>(response)) call.texts = {r->title, r->content};
    if (auto* r = dynamic_cast<OrvexGolds*>(response)) {
        call.numbers = {r->gold, r->gold2, r->gold3, r->gold4, r->gold5, r->gold6, r->gold7, r->gold8};
    }
    if (auto* r = dynamic_cast<CPJifenServiceResponse*>(response)) call.numbers = {r->gold, r->jifen};
    calls.push_back(std::move(call));
}

void ServiceTest::SetUp()
{
    GameTest::SetUp();
    // Clears whatever an earlier user of the shared instance left behind before the new settings
    // go in.
    Orvex::getInstance()->finalize();
    configure("127.0.0.1", std::to_string(peer.port()), "orvex");
}

void ServiceTest::TearDown()
{
    // The client is shut down first, while the HTTP client and the configuration it works with
    // still exist. The base class comes last, mirroring SetUp().
    Orvex::getInstance()->finalize();
    engine::HttpClient::destroyInstance();
    DicManager::destroyInstance();
    GameConfigs::getInstance()->finalize();
    GameTest::TearDown();
}

void ServiceTest::configure(const std::string& host, const std::string& port, const std::string& domain)
{
    GameConfigs* configs = GameConfigs::getInstance();
    // Drops earlier values, so a second call in the same test replaces the settings instead of
    // adding to them.
    configs->finalize();
    const std::pair<const char*, const std::string*> values[] = {
        {"ServerHost", &host}, {"ServerPort", &port}, {"ServerDomain", &domain}};
    for (const auto& value : values) {
        if (value.second->empty()) continue;
        configs->addElementBegin(value.first, {{"value", *value.second}});
        configs->addElementEnd(value.first);
    }
}

void ServiceTest::initialize(bool debug) { Orvex::getInstance()->initialize(&receiver, debug); }

void ServiceTest::openSession()
{
    peer.reply("/orvex/login", 200, "<r><hret>0</hret><uid>77</uid><passport>p</passport></r>");
    // Counts from the calls already recorded, so a session can also be opened after other replies.
    size_t before = receiver.calls.size();
    Orvex::getInstance()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(pumpUntilCalls(before + 1));
    ASSERT_EQ(receiver.calls.back().operation, "onLogin");
    ASSERT_EQ(receiver.calls.back().status, kOrvexSuccess);
}

bool ServiceTest::pumpUntilCalls(size_t count)
{
    Clock::time_point end = Clock::now() + kPatience;
    while (receiver.calls.size() < count && Clock::now() < end) {
        // Replies are delivered while frames run, so sleeping alone would never raise the count.
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked again after the loop, so a call that arrives in the last round still counts. More
    // calls than requested are accepted too.
    return receiver.calls.size() >= count;
}

// Waits for the request to reach the peer, not for its reply; use pumpUntilCalls() when the
// receiver's result is needed.
bool ServiceTest::pumpUntilReceived(size_t count)
{
    Clock::time_point end = Clock::now() + kPatience;
    while (peer.received().size() < count && Clock::now() < end) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return peer.received().size() >= count;
}

}  // namespace service_test
