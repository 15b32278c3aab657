/*
 * Checks how HttpGetter sends GET and POST requests and hands the answer to a target object
 * through a member callback. The tests set replies on the fixture's peer, send requests to it and
 * run frames until the Listener has recorded the answers or five seconds have gone. Listener also
 * reports its own destruction through a flag, which shows how long a request keeps its target
 * alive. The last test skips the network and passes responses straight to the completion handler.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Depends/Http/HttpGetter.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "tests/game/service/ServiceFixture.h"

using namespace service_test;

namespace {

// An answer target that records what it was handed and its own end.
class Listener : public engine::Ref {
public:
    explicit Listener(bool* destroyed) : destroyed_(destroyed) {}
    // The flag lies outside the object so that it can be read after the object is gone; it must
    // outlive the listener.
    ~Listener() override { *destroyed_ = true; }

    void onAnswer(bool succeeded, const char* data, unsigned long length)
    {
        // Building the string from pointer and length keeps zero bytes and needs no terminator.
        answers.push_back({succeeded, std::string(data, length), length});
    }

    struct Answer {
        bool succeeded;
        std::string data;
        unsigned long length;
    };
    std::vector<Answer> answers;

private:
    bool* destroyed_;
};

class HttpGetterTest : public ServiceTest {
protected:
    void TearDown() override
    {
        // This drops the test's own reference. The pointer is null here after the test that gives
        // its reference away early.
        engine::safeRelease(listener);
        ServiceTest::TearDown();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(peer.port()) + path; }

    // Answers arrive while frames run, so this alternates one frame with a short sleep and gives
    // up after five seconds instead of hanging. `count` is the total since the test began: after a
    // second request, wait for 2.
    bool pumpUntilAnswers(size_t count)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (listener->answers.size() < count && std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return listener->answers.size() >= count;
    }

    bool destroyed = false;
    Listener* listener = new Listener(&destroyed);
};

const SEL_HttpGetterCallback kAnswer = httpgetter_selector(Listener::onAnswer);

}  // namespace

TEST_F(HttpGetterTest, GetAndPostHandTheAnswerToTheTarget)
{
    peer.reply("/page", 200, "page body");
    peer.reply("/api", 200, "{\"ok\":1}");
    const std::string json = "{\"a\":1}";
    EXPECT_TRUE(HttpGetter::getInstance()->getRequest(url("/page").c_str(), listener, kAnswer));
    // Waiting before the second request fixes the order of the answers and of the peer's record,
    // which the checks below read by index.
    ASSERT_TRUE(pumpUntilAnswers(1));
    EXPECT_TRUE(HttpGetter::getInstance()->postRequest(url("/api").c_str(), json.data(),
                                                       static_cast<unsigned int>(json.size()), listener, kAnswer));
    ASSERT_TRUE(pumpUntilAnswers(2));

    EXPECT_TRUE(listener->answers[0].succeeded);
    EXPECT_EQ(listener->answers[0].data, "page body");
    EXPECT_EQ(listener->answers[1].data, "{\"ok\":1}");
    std::vector<ServicePeer::Seen> seen = peer.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, json);
    EXPECT_EQ(seen[1].contentType, "application/json; charset=utf-8");
    EXPECT_TRUE(logs().contains("response code: 200"));
    EXPECT_TRUE(logs().contains("Http Test, dump data: \npage body"));
}

TEST_F(HttpGetterTest, ALongBodyIsLoggedOnlyByItsStart)
{
    // The letters change right after byte 64, so "ab" in the log would mean that more than the
    // first 64 bytes were written.
    const std::string body = std::string(64, 'a') + std::string(1000, 'b');
    peer.reply("/long", 200, body);
    HttpGetter::getInstance()->getRequest(url("/long").c_str(), listener, kAnswer);
    ASSERT_TRUE(pumpUntilAnswers(1));
    EXPECT_EQ(listener->answers[0].data, body) << "the target still gets all of it";
    EXPECT_TRUE(logs().contains("Http Test, dump data: \n" + std::string(64, 'a') + "... (1064 bytes)"));
    EXPECT_FALSE(logs().contains("ab"));
}

TEST_F(HttpGetterTest, FailedAndEmptyAnswersStillReachTheTarget)
{
    peer.reply("/broken", 500, "oops");
    peer.reply("/empty", 200, "");
    HttpGetter::getInstance()->getRequest(url("/broken").c_str(), listener, kAnswer);
    ASSERT_TRUE(pumpUntilAnswers(1));
    HttpGetter::getInstance()->getRequest(url("/empty").c_str(), listener, kAnswer);
    ASSERT_TRUE(pumpUntilAnswers(2));

    EXPECT_FALSE(listener->answers[0].succeeded);
    EXPECT_TRUE(logs().contains("response failed"));
    EXPECT_TRUE(listener->answers[1].succeeded);
    EXPECT_EQ(listener->answers[1].data, "");
    EXPECT_EQ(listener->answers[1].length, 0u);
}

TEST_F(HttpGetterTest, TheTargetLivesUntilItsAnswerIsHandedOver)
{
    Listener* alone = listener;
    listener = nullptr;
    // From here on the request holds the only reference.
    HttpGetter::getInstance()->getRequest(url("/page").c_str(), alone, kAnswer);
    alone->release();
    // No frame has run since the request was sent, so the answer cannot have been handed over yet.
    EXPECT_FALSE(destroyed);
    // pumpUntilAnswers() reads `listener`, which is null in this test, so the loop is written out
    // here.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!destroyed && std::chrono::steady_clock::now() < end) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpGetterTest, RepliesWithoutWhereToGoAreLoggedAndDropped)
{
    struct Case {
        const char* name;
        bool ownRequest;
        bool withTarget;
        bool withCallback;
        const char* line;
    };
    const Case cases[] = {
        {"engine request", false, true, true, "HttpGetter::onHttpRequestCompleted: getHttpRequest return null."},
        {"no target", true, false, true, "HttpGetter::onHttpRequestCompleted: getMyTarget return null."},
        {"no callback", true, true, false, "HttpGetter::onHttpRequestCompleted: getMyCallback return null."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HttpRequest* request = c.ownRequest ? new HttpRequest() : new engine::HttpRequest();
        // A plain engine request fails this cast, so the target and callback flags have no effect
        // in the first case.
        if (auto* own = dynamic_cast<HttpRequest*>(request)) {
            if (c.withTarget) own->setMyTarget(listener);
            if (c.withCallback) own->setMyCallback(kAnswer);
        }
        auto* response = new engine::HttpResponse(request);
        HttpGetter::getInstance()->onHttpRequestCompleted(nullptr, response);
        response->release();
        request->release();
        EXPECT_TRUE(logs().contains(c.line));
    }
    HttpGetter::getInstance()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(listener->answers.empty());
}
