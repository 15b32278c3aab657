// StopPoints cuts the game's saving short at a chosen step, the way a kill
// or a failing disk would. Every call the saving makes that changes what the
// disk holds (fsync, link, unlink, rename) is a stop point, counted while
// armed. Stopping at point k makes that call and every later one fail, as
// if the process had died just before it; failing only point k lets the
// ones after it work, as a single failed write would.
//
// Pausing at point k makes that call wait, as a slow disk would, until the
// test resumes it, so the test can act while a save is half-way.
//
// The program replaces those four C library functions with wrappers that
// ask here first, so the game's own code runs unchanged. The saves' writer
// thread passes them too.
#pragma once

namespace test {

class StopPoints {
public:
    // Counts the stop points from here on; none fails.
    static void count();
    // Stop points from number `k` (0 = the first after arming) on fail.
    static void stopAt(int k);
    // Only stop point number `k` fails.
    static void failOnly(int k);
    // Stop point number `k` waits until resume(); none fails.
    static void pauseAt(int k);
    // Waits until the paused stop point is reached.
    static void waitUntilPaused();
    static void resume();
    // Ends the failures; the count stays readable.
    static void disarm();
    // Stop points passed since arming (failed ones included).
    static int passed();
    // Whether a stop point was made to fail since arming.
    static bool stopped();
};

}  // namespace test
