/*
 * Runs HttpClient against a loopback server and checks what comes back, on which thread and when.
 * A request goes out through the client and is exchanged on a worker thread; its reply waits until
 * the test steps a Director frame, which calls the reply target on the test's own thread. Tests
 * therefore have to pump frames to see a reply, and can hold replies back by not doing so. The
 * reply target copies what it is given, since request and response may be gone once the call
 * returns. Several tests count references or destructions to pin down who keeps a request and its
 * target alive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpBodyReader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "tests/engine/network/LoopbackServer.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// What a reply target saw, and where it saw it.
struct Reply {
    // Borrowed and possibly freed after the reply call. Later code may compare the address, but
    // may follow the pointer only while the call is running.
    HttpRequest* request = nullptr;
    bool succeeded = false;
    long code = -1;
    std::string error;
    std::string data;
    std::thread::id thread;
    bool duringFrame = false;
};

// Set while the tests run a frame.
bool inFrame = false;

// A reply target that records every reply and counts its own destruction.
class Catcher : public Ref {
public:
    // The counter, if given, must outlive the target, as the destructor writes to it. With null
    // nothing is counted.
    explicit Catcher(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Catcher() override
    {
        if (destroyed_) ++*destroyed_;
    }

    void onReply(HttpClient* client, HttpResponse* response)
    {
        const std::vector<char>& bytes = response->getResponseDataBytes();
        // The values are matched to the fields of Reply by position, so both orders must change
        // together. The text is built from the byte range, which keeps zero bytes inside a body.
        replies.push_back(Reply{response->getHttpRequest(), response->isSucceed(), response->getResponseCode(),
                                response->getErrorBuffer(), std::string(bytes.begin(), bytes.end()),
                                std::this_thread::get_id(), inFrame});
        // Called after the reply is stored, so the hook can look at the newest entry or at how
        // many have come. It may send another request or destroy the client.
        if (onEach) onEach(client);
    }

    std::vector<Reply> replies;
    std::function<void(HttpClient*)> onEach;

private:
    int* destroyed_;
};

// Records the body it was given and the thread that gave it.
class RecordingReader : public HttpBodyReader {
public:
    // Writes plain fields without a lock, on the worker. The test reads them after the reply has
    // arrived, when the reader has finished.
    void read(const std::vector<char>& body) override
    {
        text.assign(body.begin(), body.end());
        thread = std::this_thread::get_id();
        ++reads;
    }

    std::string text;
    std::thread::id thread;
    int reads = 0;
};

// A request type of the caller's own, to see that the very object comes back.
class TaggedRequest : public HttpRequest {
public:
    int mark = 7;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }

    void TearDown() override
    {
        // Goes first, so that the client and its worker are finished while the reply target and
        // the server still exist. Some tests have already destroyed the client, so this must also
        // work when there is none.
        HttpClient::destroyInstance();
        catcher->release();
        Director::getInstance()->reset();
    }

    // Sends a request built from the arguments; the caller's reference is
    // dropped at once, as the game does.
    HttpRequest* send(HttpRequest::Type type, const std::string& url, const std::string& body = "",
                      std::vector<std::string> headers = {}, HttpRequest* request = nullptr)
    {
        // A caller may pass a request prepared with more than these arguments, such as a body
        // reader. Its reference is used up here just like that of a new one.
        if (!request) request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag("test");
        // An empty body means the data is never set at all, which is what the "no body" case
        // relies on.
        if (!body.empty()) request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        request->setHeaders(std::move(headers));
        request->setResponseCallback(catcher, httpresponse_selector(Catcher::onReply));
        HttpClient::getInstance()->send(request);
        // From here on the client's reference keeps the request alive until its reply is handed
        // over. The returned pointer carries no ownership.
        request->release();
        return request;
    }

    // Runs frames of 1/60 s until `count` replies arrived or `limit` passed.
    bool pumpUntilReplies(size_t count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        // Counts on a steady clock, so a change of the system time can neither cut the wait short
        // nor stretch it.
        Clock::time_point end = Clock::now() + limit;
        while (catcher->replies.size() < count && Clock::now() < end) {
            // True just around the step, so a reply delivered at another moment records
            // duringFrame as false.
            inFrame = true;
            Director::getInstance()->stepFrame(1.0f / 60);
            inFrame = false;
            // Gives the worker and the server time to get on; without it the loop would spin
            // through frames at full speed.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means the limit passed first. Tests that expect silence use a short limit and look
        // at the replies themselves.
        return catcher->replies.size() >= count;
    }

    static std::string header(const LoopbackServer::Seen& seen, const std::string& name)
    {
        auto it = seen.headers.find(name);
        // The placeholder makes a missing header fail with a readable message, and keeps it apart
        // from one sent with an empty value.
        return it == seen.headers.end() ? "(none)" : it->second;
    }

    LoopbackServer server;
    Catcher* catcher = new Catcher();
};

TEST_F(HttpClientTest, GetCarriesHeaderLinesAndAnswersTheBody)
{
    // Each entry is a whole header line; the server reports it split into name and value.
    send(HttpRequest::Type::GET, server.url("/hello"), "", {"X-Tova-Test: yes", "Accept: text/plain"});
    ASSERT_TRUE(pumpUntilReplies(1));

    const Reply& reply = catcher->replies[0];
    EXPECT_TRUE(reply.succeeded);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.data, "hello");
    EXPECT_EQ(reply.error, "");
    LoopbackServer::Seen seen = server.lastRequest();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(header(seen, "X-Tova-Test"), "yes");
    EXPECT_EQ(header(seen, "Accept"), "text/plain");
}

TEST_F(HttpClientTest, PostSendsTheBodyBytesExactly)
{
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> headers;
        std::string contentType;
    } cases[] = {
        {"form body, default content type", "uid=1&detail=0&o_type=xml", {},
         "application/x-www-form-urlencoded"},
        {"json body with its header", "{'uid':'1'}", {"Content-Type: application/json; charset=utf-8"},
         "application/json; charset=utf-8"},
        {"bytes with a zero inside", std::string("a\0b", 3), {}, "application/x-www-form-urlencoded"},
        {"no body", "", {}, "application/x-www-form-urlencoded"},
    };
    // Replies pile up in the catcher over the cases, so the nth case waits for n replies and looks
    // at the last.
    size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(HttpRequest::Type::POST, server.url("/echo"), c.body, c.headers);
        ASSERT_TRUE(pumpUntilReplies(++expected));
        const Reply& reply = catcher->replies.back();
        EXPECT_TRUE(reply.succeeded);
        EXPECT_EQ(reply.data, c.body);
        LoopbackServer::Seen seen = server.lastRequest();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.body, c.body);
        EXPECT_EQ(header(seen, "Content-Type"), c.contentType);
    }
}

TEST_F(HttpClientTest, FailuresArriveAsRepliesWithSuccessFalse)
{
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string url;
        long code;
        std::string data;
    } cases[] = {
        {"status other than 200", server.url("/missing"), 404, "nope"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/hello", 0, ""},
        {"scheme other than http", "file:///etc/hostname", 0, ""},
        {"malformed url", "http://[::1", 0, ""},
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(HttpRequest::Type::GET, c.url);
        ASSERT_TRUE(pumpUntilReplies(++expected));
        const Reply& reply = catcher->replies.back();
        EXPECT_FALSE(reply.succeeded);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.data, c.data);
        EXPECT_NE(reply.error, "");
    }
}

TEST_F(HttpClientTest, AnEmptyReplyBodyIsASuccess)
{
    send(HttpRequest::Type::GET, server.url("/empty"));
    ASSERT_TRUE(pumpUntilReplies(1));
    EXPECT_TRUE(catcher->replies[0].succeeded);
    EXPECT_EQ(catcher->replies[0].data, "");
}

TEST_F(HttpClientTest, AStalledReplyTimesOut)
{
    // Must be set before the request is sent. The default of 60 would outlast the 5 s that
    // pumpUntilReplies waits.
    HttpClient::getInstance()->setTimeoutForRead(1);
    Clock::time_point start = Clock::now();
    send(HttpRequest::Type::GET, server.url("/slow"));
    ASSERT_TRUE(pumpUntilReplies(1));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(4000));
    EXPECT_FALSE(catcher->replies[0].succeeded);
    EXPECT_NE(catcher->replies[0].error.find("timed out"), std::string::npos) << catcher->replies[0].error;
}

TEST_F(HttpClientTest, TimeOutsDefaultAndRefuseNegativeValues)
{
    HttpClient* client = HttpClient::getInstance();
    // Seeing the defaults depends on no setting from an earlier test surviving the destruction of
    // the client in TearDown.
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    test::LogCapture log;
    client->setTimeoutForConnect(-1);
    client->setTimeoutForRead(-5);
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    // One message for each refused setter call; both values stay as they were.
    EXPECT_EQ(log.count("ignored"), 2u);
}

TEST_F(HttpClientTest, RepliesAreHandedBackOnTheFrameThreadOnlyDuringFrames)
{
    send(HttpRequest::Type::GET, server.url("/hello"));
    // The exchange finishes on the worker, but nobody hears of it until a frame runs.
    Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (server.requestCount() == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server has seen the request by now, and this leaves the worker time to finish the
    // exchange. The list must still be empty because no frame has run.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(catcher->replies.empty());

    ASSERT_TRUE(pumpUntilReplies(1));
    EXPECT_EQ(catcher->replies[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(catcher->replies[0].duringFrame);
}

TEST_F(HttpClientTest, ABodyReaderRunsOnTheWorkerForSuccessfulRepliesOnly)
{
    struct Case {
        const char* path;
        int reads;
    };
    // The 404 has a body too, yet the reader must not be run for it.
    for (const Case& c : {Case{"/hello", 1}, Case{"/missing", 0}}) {
        SCOPED_TRACE(c.path);
        // Each case reads replies[0], so the reply of the previous one has to go.
        catcher->replies.clear();
        auto reader = std::make_shared<RecordingReader>();
        auto* request = new HttpRequest();
        // Set before sending, since the worker may take up the request as soon as send is called.
        request->setBodyReader(reader);
        send(HttpRequest::Type::GET, server.url(c.path), "", {}, request);
        ASSERT_TRUE(pumpUntilReplies(1));
        // The reply comes with the reader done, which its target finds on the request.
        EXPECT_EQ(catcher->replies[0].request, request);
        EXPECT_EQ(reader->reads, c.reads);
        if (c.reads == 0) continue;
        EXPECT_EQ(reader->text, "hello");
        EXPECT_NE(reader->thread, std::this_thread::get_id());
        EXPECT_EQ(catcher->replies[0].data, "hello") << "the body is still handed back";
    }
}

TEST_F(HttpClientTest, TheCallersRequestObjectComesBackAndKeepsItsTargetAlive)
{
    int destroyed = 0;
    Catcher* own = new Catcher(&destroyed);
    auto* request = new TaggedRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server.url("/hello").c_str());
    request->setTag("mine");
    request->setResponseCallback(own, httpresponse_selector(Catcher::onReply));
    HttpClient::getInstance()->send(request);
    request->release();
    // The count goes from two to one, as setResponseCallback took a reference. If it had not, the
    // target would die here and destroyed would be 1 at once.
    own->release();  // only the request holds the target now
    EXPECT_EQ(destroyed, 0);

    // Lets the hook reach the list without holding a reference to the target, which would keep
    // destroyed at 0. It dangles once the target is gone and is used in the hook alone.
    std::vector<Reply>* replies = &own->replies;
    TaggedRequest* seen = nullptr;
    int mark = 0;
    own->onEach = [&](HttpClient*) {
        // The cast needs a living object, so it is done inside the reply, and the mark is copied
        // out for the check afterwards.
        seen = dynamic_cast<TaggedRequest*>(replies->back().request);
        mark = seen ? seen->mark : 0;
        EXPECT_STREQ(replies->back().request->getTag(), "mine");
    };
    Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    // Waits for the destruction rather than for a reply: pumpUntilReplies watches the fixture's
    // own catcher, which gets nothing here.
    while (destroyed == 0 && Clock::now() < end) {
        Director::getInstance()->stepFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Compares addresses only, as the request has been released by now.
    EXPECT_EQ(seen, request);
    EXPECT_EQ(mark, 7);
    EXPECT_EQ(destroyed, 1);  // released with the request once the reply was handed over
}

TEST_F(HttpClientTest, ARequestSentFromAReplyIsAnsweredToo)
{
    catcher->onEach = [this](HttpClient*) {
        // The reply is already stored when this runs, so the size is 1 for the first and 2 for the
        // second. Without the test every reply would send a further request.
        if (catcher->replies.size() == 1) send(HttpRequest::Type::GET, server.url("/hello"));
    };
    send(HttpRequest::Type::GET, server.url("/missing"));
    ASSERT_TRUE(pumpUntilReplies(2));
    EXPECT_EQ(catcher->replies[0].code, 404);
    EXPECT_EQ(catcher->replies[1].code, 200);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentAreRefused)
{
    test::LogCapture log;
    HttpClient::getInstance()->send(nullptr);
    auto* request = new HttpRequest();
    request->setUrl(server.url("/hello").c_str());
    request->setResponseCallback(catcher, httpresponse_selector(Catcher::onReply));
    // Has an address and a target but no request type, and is refused for that.
    HttpClient::getInstance()->send(request);
    // Still just the caller's reference: a refused request is not kept, so the caller's release
    // frees it.
    EXPECT_EQ(request->retainCount(), 1u);
    request->release();
    EXPECT_EQ(log.count("HttpClient::send"), 2u);
    // Nothing should come, so this runs for its full 300 ms and its result is of no interest.
    pumpUntilReplies(1, std::chrono::milliseconds(300));
    EXPECT_TRUE(catcher->replies.empty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsDropsAndAllowsANewOne)
{
    int destroyed = 0;
    Catcher* own = new Catcher(&destroyed);
    auto* stalled = new HttpRequest();
    stalled->setRequestType(HttpRequest::Type::GET);
    stalled->setUrl(server.url("/slow").c_str());
    stalled->setResponseCallback(own, httpresponse_selector(Catcher::onReply));
    HttpClient::getInstance()->send(stalled);
    stalled->release();
    own->release();
    // Makes sure the exchange is under way when the client is destroyed, not merely waiting to be
    // taken up.
    Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (server.requestCount() == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Clock::time_point start = Clock::now();
    HttpClient::destroyInstance();
    // The exchange must be broken off. Waiting for the read timeout of 60 would go far past this
    // bound.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(destroyed, 1);  // dropped unanswered; its target released

    // getInstance makes a new client after the old one is destroyed, and its worker has to answer
    // as usual.
    send(HttpRequest::Type::GET, server.url("/hello"));
    ASSERT_TRUE(pumpUntilReplies(1));
    EXPECT_TRUE(catcher->replies[0].succeeded);
}

TEST_F(HttpClientTest, AReplyMayDestroyTheClientWhileOthersWait)
{
    send(HttpRequest::Type::GET, server.url("/hello"));
    send(HttpRequest::Type::GET, server.url("/hello"));
    Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (server.requestCount() < 2 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Lets both replies get ready before the first frame, so that the second is already waiting
    // when the first one destroys the client.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    catcher->onEach = [](HttpClient*) { HttpClient::destroyInstance(); };
    pumpUntilReplies(2, std::chrono::milliseconds(300));
    // The second reply is dropped with the client. The catcher itself lives on, as the fixture
    // holds a reference of its own.
    EXPECT_EQ(catcher->replies.size(), 1u);
}

}  // namespace
