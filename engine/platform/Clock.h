// The clock: time of day in seconds since the epoch and the local calendar.
// Tests (and the desktop host's --clock) fix it and move it by hand; the
// game reads time only through it.
#pragma once

#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, with a fractional part.
    static double now();
    // Whole seconds since the epoch (what time(nullptr) would say).
    static time_t nowSeconds();
    // The local calendar of now().
    static std::tm localCalendar();

    // Fixes the clock at `epochSeconds`; advance() moves it (fixing a
    // running clock at its present time first).
    static void set(double epochSeconds);
    static void advance(double seconds);
    // Back to the system clock.
    static void useSystem();
    static bool isFixed();
};

}  // namespace engine
