// Framework finishes the start-up once the configuration is read (random
// seed, string table, analytics, ad policy, first scene) and owns the
// background quit: while the app is in the background it sums the frame
// time the scheduler hands it and ends the game at 600 seconds.
#pragma once

#include "engine/base/Ref.h"

class Framework : public engine::Ref {
public:
    static Framework* getInstance();
    ~Framework() override;

    // The second half of the start-up chain; false, after an assertion line,
    // when a step fails (no scene runs then).
    bool initialize(bool displayStats);
    void finalize() {}

    // Background quit: start summing from 0, stop summing.
    void pause();
    void resume();
    void update(float dt) override;

    float getBackgroundSeconds() const { return backgroundSeconds_; }
    bool isDisplayStats() const { return displayStats_; }

    // Seconds in the background after which the game ends.
    static constexpr float kBackgroundQuitSeconds = 600.0f;

private:
    Framework() = default;

    float backgroundSeconds_ = 0;
    bool displayStats_ = false;
};
