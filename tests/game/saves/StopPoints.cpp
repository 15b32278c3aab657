/*
 * Numbers the calls to fsync, link, unlink and rename, and makes chosen ones fail or wait. Each
 * wrapper at the end finds the next definition of its function, then asks failsHere(), which
 * decides by the mode and target that arm() has set. The state is shared by the test and the
 * threads that make the calls, so it is read and written under one mutex. A test arms first, runs
 * the code, then reads the count or the failure flag.
 */
#include "tests/game/saves/StopPoints.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace test {

namespace {

enum class Mode { Off, Count, StopFrom, FailOne, PauseAt };
// The saves' writer thread passes stop points too.
std::mutex g_mutex;
std::condition_variable g_pauseChanged;
bool g_paused = false;
Mode g_mode = Mode::Off;
int g_target = INT_MAX;
int g_passed = 0;
bool g_stopped = false;

// Whether the next stop point fails; counts it.
bool failsHere()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_mode == Mode::Off) return false;
    // The first call after arming gets number 0, so a target of 2 picks the third call.
    int number = g_passed++;
    if (g_mode == Mode::PauseAt && number == g_target) {
        g_paused = true;
        g_pauseChanged.notify_all();
        // The wait releases the mutex while it sleeps; otherwise resume() could not get in to end
        // it.
        g_pauseChanged.wait(lock, [] { return !g_paused; });
    }
    bool fails = (g_mode == Mode::StopFrom && number >= g_target) || (g_mode == Mode::FailOne && number == g_target);
    if (fails) {
        g_stopped = true;
        // Callers that see -1 look for the reason in errno.
        errno = EIO;
    }
    return fails;
}

template <typename Function>
Function real(const char* name)
{
    // RTLD_NEXT searches after this program's own definitions; a plain lookup could find the
    // wrapper again and recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void arm(Mode mode, int target)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mode = mode;
    g_target = target;
    g_passed = 0;
    g_stopped = false;
    g_paused = false;
}

}  // namespace

void StopPoints::count() { arm(Mode::Count, INT_MAX); }
void StopPoints::stopAt(int k) { arm(Mode::StopFrom, k); }
void StopPoints::failOnly(int k) { arm(Mode::FailOne, k); }
void StopPoints::pauseAt(int k) { arm(Mode::PauseAt, k); }

void StopPoints::waitUntilPaused()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    g_pauseChanged.wait(lock, [] { return g_paused; });
}

void StopPoints::resume()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_paused = false;
    g_pauseChanged.notify_all();
}

void StopPoints::disarm()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mode = Mode::Off;
}

int StopPoints::passed()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_passed;
}

bool StopPoints::stopped()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_stopped;
}

}  // namespace test

// The wrappers: the program's own definitions come before the C library's.
extern "C" {

int fsync(int fd)
{
    static auto next = test::real<int (*)(int)>("fsync");
    return test::failsHere() ? -1 : next(fd);
}

int link(const char* from, const char* to)
{
    static auto next = test::real<int (*)(const char*, const char*)>("link");
    return test::failsHere() ? -1 : next(from, to);
}

int unlink(const char* path)
{
    static auto next = test::real<int (*)(const char*)>("unlink");
    return test::failsHere() ? -1 : next(path);
}

int rename(const char* from, const char* to)
{
    static auto next = test::real<int (*)(const char*, const char*)>("rename");
    return test::failsHere() ? -1 : next(from, to);
}

}  // extern "C"
