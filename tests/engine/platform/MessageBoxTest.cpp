/*
 * Checks message boxes with windows turned off: a call writes a log line and adds a record to a
 * list shared by the process, which holds a limited number of the latest boxes. The fixture
 * empties that list around each test, so counts start at zero.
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
        setMessageBoxWindowed(false);
        clearRecordedMessageBoxes();
    }
    void TearDown() override { clearRecordedMessageBoxes(); }
};

TEST_F(MessageBoxTest, HeadlessBoxIsLoggedOnceAndRecorded)
{
    test::LogCapture log;
    messageBox("Not enough coins.", "Shop");
    // Null text and title become empty strings, and the call still counts as a box with its own
    // log line.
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

TEST_F(MessageBoxTest, OnlyTheLatestBoxesAreKept)
{
    test::LogCapture log;
    // Three boxes over the limit push out 0, 1 and 2, so the list begins with "3".
    for (size_t i = 0; i < kMessageBoxRecordLimit + 3; ++i) messageBox(std::to_string(i).c_str(), "t");
    ASSERT_EQ(recordedMessageBoxes().size(), kMessageBoxRecordLimit);
    EXPECT_EQ(recordedMessageBoxes().front().text, "3");
    EXPECT_EQ(recordedMessageBoxes().back().text, std::to_string(kMessageBoxRecordLimit + 2));
}

}  // namespace
