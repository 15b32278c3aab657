// What the screens' buttons send to the game service, seen by a real HTTP
// peer with an open session: typed texts go out exactly as typed.
#include <chrono>
#include <cstring>
#include <thread>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "Mail/AppWallLayer.h"
#include "Mail/CursorTextField.h"
#include "Mail/LoginLayer.h"
#include "Mail/MailInfoLayer.h"
#include "Mail/MailLayer.h"
#include "Mail/MailWriteLayer.h"
#include "Platform/AdManager.h"
#include "engine/input/EditBox.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/service/ServiceFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Turns a layout point measured from the top left into a scene point measured from the bottom: x
// is doubled, y is scaled by 1.84 and taken from 1920. The nickname button at (364, 625) becomes
// (728, 770).
Point frame(float x, float y)
{
    return Point(x * 2, 1920 - y * 1.84f);
}

void type(const char* text)
{
    IMEDispatcher::instance().dispatchInsertText(text, std::strlen(text));
}

std::string param(const service_test::ServicePeer::Seen& seen, const char* key)
{
    auto found = seen.params.find(key);
    return found == seen.params.end() ? "<none>" : found->second;
}

}  // namespace

class SentRequestsTest : public service_test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(StringManager::getInstance()->initialize(0));
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        DicManager::shareDicManager()->manageData();
        initialize();
        // The login made here is the first request the peer sees, so a test's own request comes
        // second.
        openSession();
        base_ = Scene::create();
        runScene(base_);
    }

    void TearDown() override
    {
        IMEDispatcher::instance().detachDelegate(IMEDispatcher::instance().attachedDelegate());
        AdManager::getInstance()->reset();
        ServiceTest::TearDown();
    }

    // The request the peer saw after the login.
    service_test::ServicePeer::Seen sent()
    {
        EXPECT_TRUE(pumpUntilReceived(2));
        std::vector<service_test::ServicePeer::Seen> seen = peer.received();
        // If the second request did not come, an empty record is returned, so the test goes on to
        // fail its checks instead of reading past the end.
        return seen.size() >= 2 ? seen[1] : service_test::ServicePeer::Seen();
    }

    Scene* base_ = nullptr;
};

TEST_F(SentRequestsTest, TheNicknameIsSentUntrimmed)
{
    base_->addChild(LoginLayer::create(), LoginLayer::kTag);
    frames(1);
    tap(frame(364, 625));
    service_test::ServicePeer::Seen seen = sent();
    EXPECT_EQ(seen.target, "/orvex/setinfo");
    EXPECT_EQ(param(seen, "nickname"), "   ");
    // Both fields are sent with empty values and not left out.
    EXPECT_EQ(param(seen, "qq"), "");
    EXPECT_EQ(param(seen, "mobile"), "");
}

TEST_F(SentRequestsTest, TheRedeemCodeIsSentAsTyped)
{
    AdManager::getInstance()->onInitialized("JFQ=YM");
    base_->addChild(AppWallLayer::create());
    frames(1);
    tap(frame(305, 92));
    // The characters &, = and % have a meaning of their own in encoded parameters, so they come
    // back unchanged only if the code is escaped on the way out. The outer spaces show that it is
    // not trimmed.
    type(" a&b=c% ");
    tap(frame(560, 60));
    service_test::ServicePeer::Seen seen = sent();
    EXPECT_EQ(seen.target, "/orvex/acceptInviteCodeService");
    EXPECT_EQ(param(seen, "code"), " a&b=c% ");
}

TEST_F(SentRequestsTest, AMailRowAsksForItsTypeAndId)
{
    // The list is filled before the scene is made, so that the screen has a row to tap.
    DicManager::shareDicManager()->mailList.push_back(new MailInfo{"42", "system", "Hello"});
    Director::getInstance()->pushScene(MailLayer::scene());
    frames(2);
    tap(frame(320, 262));
    service_test::ServicePeer::Seen seen = sent();
    EXPECT_EQ(seen.target, "/orvex/pushMailObject");
    EXPECT_EQ(param(seen, "type"), "system");
    EXPECT_EQ(param(seen, "mailid"), "42");
}

TEST_F(SentRequestsTest, TheQuestionIsSentAsItsOwnValue)
{
    Director::getInstance()->pushScene(MailWriteLayer::scene());
    frames(2);
    tap(Point(400, 1200));
    // The typed text looks like the end of one field and the start of another. Its quotes must go
    // out with backslashes, so that it remains a single value and the real to_uid is still 0.
    type("It's ','to_uid':'1");
    tap(frame(470, 600));
    service_test::ServicePeer::Seen seen = sent();
    EXPECT_EQ(seen.target.rfind("/orvex/pushMailQuestion", 0), 0u) << seen.target;
    EXPECT_NE(seen.body.find("'title':'Question','content':'It\\'s \\',\\'to_uid\\':\\'1'}"), std::string::npos)
        << seen.body;
    EXPECT_NE(seen.body.find("'to_uid':'0'"), std::string::npos);
    frames(1);
    EXPECT_EQ(test::find<MailWriteLayer>(Director::getInstance()->getRunningScene()), nullptr)
        << "a question sent closes the writer";
}

TEST_F(SentRequestsTest, TwoTapsOnAMailSendOneRequestAndPayItsGiftOnce)
{
    peer.reply("/orvex/pushMailObject", 200,
               "<r><hret>0</hret><title>t</title><content>c</content><gold>100</gold></r>");
    // Replies go to the real receiver here, so the test covers the whole way from the tap to the
    // paid gift.
    Orvex::getInstance()->getImpl()->setCallback(OrvexCallback::getInstance());
    DicManager* manager = DicManager::shareDicManager();
    manager->mailList.push_back(new MailInfo{"77", "system", "A gift"});
    Director::getInstance()->pushScene(MailLayer::scene());
    frames(2);
    const int before = std::stoi(manager->getMoney());

    tap(frame(320, 262));
    // The first request is still unanswered, so the sending flag must make the list ignore this
    // tap.
    tap(frame(320, 262));
    ASSERT_TRUE(pumpUntilReceived(2));
    // The answer comes over a real connection, so it is polled for: up to 100 rounds of one frame
    // and a 5 ms pause, which bounds the wait if no reply comes.
    for (int i = 0; i < 100 && manager->isMailSending(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra frames let the reader screen open and give a wrongly sent second request time to
    // show up in the count.
    frames(30);
    EXPECT_FALSE(manager->isMailSending()) << "the reply frees the list";
    EXPECT_EQ(peer.received().size(), 2u) << "the login and one mail request";
    EXPECT_EQ(std::stoi(manager->getMoney()), before + 100);
    EXPECT_NE(test::find<MailInfoLayer>(Director::getInstance()->getRunningScene()), nullptr);
}
