// The mail list's analytics through a real Java VM and the recording test
// host: the notice row and the (unoffered) call to the question writer each
// record their event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Mail/MailLayer.h"
#include "Mail/MailWriteLayer.h"
#include "Mail/NoticeMenu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/mail/MailTest.h"
#include "tests/jvm/support/JavaVm.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
using tova::test::TestHost;

namespace {

class MailHostTest : public MailTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
        MailTest::SetUp();
    }
};

}  // namespace

TEST_F(MailHostTest, TheNoticeRowAndTheCallRecordTheirEvents)
{
    pushAndSettle(MailLayer::scene());
    MailLayer* list = test::find<MailLayer>(running());
    ASSERT_NE(list, nullptr);

    list->noticeClicked(test::find<NoticeMenu>(list));
    EXPECT_EQ(TestHost::callsOf("getParam Click_MoreGame"), 1);

    list->call(nullptr);
    EXPECT_EQ(TestHost::callsOf("getParam Click_Call_TovaTova"), 1);
    advance(0.5);
    EXPECT_NE(test::find<MailWriteLayer>(running()), nullptr) << "the writer is pushed";
}
