// The engine clock: fixed by tests, or the system's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/platform/Clock.h"

using engine::Clock;

namespace {

class ClockTest : public ::testing::Test {
protected:
    // The fixed time is shared by the whole process and would leak into later tests.
    void TearDown() override { Clock::useSystem(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced)
{
    Clock::set(1700000000.75);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.75);
    EXPECT_EQ(Clock::nowSeconds(), 1700000000);
    // The fractions carry: .75 + .5 gives 1.25, so 86400.5 s later the whole seconds have grown by
    // 86401. nowSeconds drops the fraction and does not round it.
    Clock::advance(86400.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700086401.25);
    EXPECT_EQ(Clock::nowSeconds(), 1700086401);
}

TEST_F(ClockTest, LocalCalendarIsTheCalendarOfTheClock)
{
    Clock::set(1700000000.0);
    time_t expectedSeconds = 1700000000;
    std::tm expected{};
    // Uses the time zone of the machine, so the test holds wherever it runs.
    localtime_r(&expectedSeconds, &expected);
    std::tm calendar = Clock::localCalendar();
    EXPECT_EQ(calendar.tm_year, expected.tm_year);
    EXPECT_EQ(calendar.tm_yday, expected.tm_yday);
    EXPECT_EQ(calendar.tm_hour, expected.tm_hour);
    EXPECT_EQ(calendar.tm_min, expected.tm_min);
}

TEST_F(ClockTest, SystemClockFollowsTheTimeOfDay)
{
    Clock::set(5.0);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isFixed());
    // time() gives whole seconds and is read after the engine clock, hence the tolerance of 2 s.
    EXPECT_LE(std::abs(Clock::now() - static_cast<double>(std::time(nullptr))), 2.0);
    Clock::advance(100.0);  // fixes the clock a little ahead of now
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_NEAR(Clock::now(), static_cast<double>(std::time(nullptr)) + 100.0, 2.0);
}

}  // namespace
