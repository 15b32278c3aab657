/*
 * Answers the time of day from the system clock or from a value held by hand. One flag and one
 * value serve the whole process, and whole seconds and the calendar both derive from now(), so
 * fixing the clock moves all three together.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool fixed = false;
double fixedSeconds = 0.0;
}  // namespace

double Clock::now()
{
    if (fixed) return fixedSeconds;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

time_t Clock::nowSeconds()
{
    // Rounds down rather than towards zero: -0.5 gives -1, where a bare cast would give 0.
    return static_cast<time_t>(std::floor(now()));
}

std::tm Clock::localCalendar()
{
    time_t seconds = nowSeconds();
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

void Clock::set(double epochSeconds)
{
    fixed = true;
    fixedSeconds = epochSeconds;
}

void Clock::advance(double seconds)
{
    // A running clock is pinned first; otherwise the sum would go into an old fixedSeconds that
    // now() does not read.
    if (!fixed) set(now());
    fixedSeconds += seconds;
}

void Clock::useSystem()
{
    fixed = false;
}

bool Clock::isFixed()
{
    return fixed;
}

}  // namespace engine
