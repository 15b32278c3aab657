/*
 * Checks message boxes through state that outlives a test: a switch for showing them, a queue of
 * boxes waiting to be closed and a record of past ones. messageBox logs and records a box, and
 * queues it only while the switch is on; closeMessageBox takes the oldest off the queue. The
 * fixture turns the switch off and clears the record before and after each test, so no box carries
 * over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/MessageBox.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setMessageBoxShown(false);
        clearRecordedMessageBoxes();
    }
    void TearDown() override
    {
        setMessageBoxShown(false);
        clearRecordedMessageBoxes();
    }
};

TEST_F(MessageBoxTest, HeadlessBoxIsLoggedOnceAndRecorded)
{
    test::LogCapture log;
    messageBox("Not enough coins.", "Shop");
    // Null title and text are allowed, and the box still counts as one log line and one record
    // with empty strings.
    messageBox(nullptr, nullptr);

    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "MessageBox: Shop: Not enough coins.");
    ASSERT_EQ(recordedMessageBoxes().size(), 2u);
    EXPECT_EQ(recordedMessageBoxes()[0].title, "Shop");
    EXPECT_EQ(recordedMessageBoxes()[0].text, "Not enough coins.");
    EXPECT_EQ(recordedMessageBoxes()[1].title, "");
    EXPECT_EQ(recordedMessageBoxes()[1].text, "");

    clearRecordedMessageBoxes();
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(MessageBoxTest, WithoutAHostShowingThemBoxesDoNotWait)
{
    test::LogCapture log;
    messageBox("Mail sent.", "Mail");
    EXPECT_TRUE(waitingMessageBoxes().empty());
    EXPECT_EQ(recordedMessageBoxes().size(), 1u);
}

TEST_F(MessageBoxTest, ShownBoxesQueueAndCloseOneAfterAnother)
{
    test::LogCapture log;
    setMessageBoxShown(true);
    messageBox("You received 25 coins!", "Gift");
    messageBox("Mail sent.", "Mail");
    ASSERT_EQ(waitingMessageBoxes().size(), 2u);
    EXPECT_EQ(waitingMessageBoxes().front().title, "Gift");
    // Each box is still logged and recorded once.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(recordedMessageBoxes().size(), 2u);

    closeMessageBox();
    ASSERT_EQ(waitingMessageBoxes().size(), 1u);
    EXPECT_EQ(waitingMessageBoxes().front().text, "Mail sent.");
    closeMessageBox();
    closeMessageBox();  // none left: nothing happens
    EXPECT_TRUE(waitingMessageBoxes().empty());

    messageBox("again", "t");
    // Turning the display off also empties the queue, which is how the fixture clears it.
    setMessageBoxShown(false);
    EXPECT_TRUE(waitingMessageBoxes().empty());
}

TEST_F(MessageBoxTest, OnlyTheLatestBoxesAreKept)
{
    test::LogCapture log;
    // The boxes run from 0 to the limit plus 2, three more than fit, so 0, 1 and 2 drop out and 3
    // is the oldest left.
    for (size_t i = 0; i < kMessageBoxRecordLimit + 3; ++i) messageBox(std::to_string(i).c_str(), "t");
    ASSERT_EQ(recordedMessageBoxes().size(), kMessageBoxRecordLimit);
    EXPECT_EQ(recordedMessageBoxes().front().text, "3");
    EXPECT_EQ(recordedMessageBoxes().back().text, std::to_string(kMessageBoxRecordLimit + 2));
}

}  // namespace
