// GameTest is the fixture for tests that run the engine (and the game)
// headless. Each test gets a fresh writable directory, the resource search
// paths (the built sample pack, then the source tree's Resources/), a fixed
// clock, captured log lines, and a director with a 640 x 960 pixel view laid
// out at 1280 x 1920 exact fit. Everything the director holds is reset
// before and after the test.
//
// Frames: advance(seconds) runs 1/60 s frames (the clock moves with them);
// frames(n) runs n of them. Touches are given in design coordinates and go
// through the view, so the pixel conversion is part of what is tested.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/base/Geometry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
class GLView;
class Scene;
}  // namespace engine

namespace test {

class GameTest : public ::testing::Test {
public:
    // The fixed clock's start: Monday 2026-01-05 12:00:00 UTC.
    static constexpr double kStartTime = 1767614400.0;
    static constexpr float kFrame = 1.0f / 60;

protected:
    void SetUp() override;
    void TearDown() override;

    // Frames.
    void frames(int count);
    void advance(double seconds);
    // Runs (or replaces with) the scene and a frame so it is running.
    void runScene(engine::Scene* scene);

    // Touches in design coordinates; `id` tells fingers apart.
    void touchDown(const engine::Point& at, int id = 0);
    void touchMove(const engine::Point& to, int id = 0);
    void touchUp(const engine::Point& at, int id = 0);
    void touchCancel(const engine::Point& at, int id = 0);
    // Down and up at one point, in one frame.
    void tap(const engine::Point& at, int id = 0);
    // Down and up at each point in turn, all before a single frame, as
    // quick taps that land between two frames.
    void tapInOneFrame(std::initializer_list<engine::Point> points);
    // Down at `from`, `steps` moves a frame apart, up at `to`.
    void swipe(const engine::Point& from, const engine::Point& to, int steps = 6, int id = 0);

    engine::GLView* view() const { return view_; }
    const TempDir& tempDir() const { return *tempDir_; }
    LogCapture& logs() { return *logs_; }

private:
    std::unique_ptr<TempDir> tempDir_;
    std::unique_ptr<LogCapture> logs_;
    engine::GLView* view_ = nullptr;
};

}  // namespace test
