// FuzzGame is the headless game the fuzz targets feed: a director with a
// 640 x 960 pixel view laid out at 1280 x 1920 exact fit, the packaged files
// of the built sample pack (then the source tree's Resources/), a fixed
// clock, the game configuration, the string table and the ad policy loaded,
// and the log silenced (TOVA_FUZZ_LOG=1 lets it through). Each input runs
// in a fresh writable directory, so nothing one input saves reaches the next.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "tests/support/TempDir.h"

namespace engine {
class GLView;
class Scene;
}  // namespace engine

namespace fuzz {

class FuzzGame {
public:
    // The fixed clock's start: Monday 2026-01-05 12:00:00 UTC.
    static constexpr double kStartTime = 1767614400.0;
    static constexpr float kFrame = 1.0f / 60;

    // Made on first use; lives until the process ends.
    static FuzzGame& instance();

    // Starts one input: a fresh writable directory and stored settings, the
    // clock back at its start, no scene. Ends the one before.
    void beginInput();
    // Ends the input: drops every scene, schedule and game-state singleton.
    void endInput();

    // The game state loaded as a new process would load it.
    void loadGameState();
    void runScene(engine::Scene* scene);
    void frames(int count);
    // One finger's touch phases at a design point.
    void touchDown(const engine::Point& at);
    void touchMove(const engine::Point& to);
    void touchUp(const engine::Point& at);

    const std::string& writablePath() const { return dir_->path(); }

private:
    FuzzGame();
    std::unique_ptr<test::TempDir> dir_;
    engine::GLView* view_ = nullptr;
};

}  // namespace fuzz
