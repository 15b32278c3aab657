// MailTest runs the service screens and the reply receiver headless over a
// freshly loaded game state: the pack's configuration, the string table,
// the ad policy, the saved files seeded from the sample pack, and the
// service client initialised with the game's receiver and no session (so
// every request ends in its "failed: Please login first!" line, which is
// how a test sees that a request was made). A plain base scene runs.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

namespace engine {
class Scene;
}

class MailTest : public test::GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The running scene (after the pending scene change).
    engine::Scene* running();
    // Pushes the scene and runs frames until the cross-fade has ended.
    void pushAndSettle(engine::Scene* scene);
    // Gives the manager's mail list `count` mails "1".."count" titled
    // "mail 1".., of type "system".
    void giveMails(int count);
    // How many requests of the operation were asked for.
    size_t requests(const std::string& operation);
    // Whether a box with these string ids was shown, and how many boxes.
    bool shownBox(int messageId, int titleId) const;
    size_t boxCount() const;
    // Sound effects played since the test began.
    bool played(const std::string& file) const;

    engine::Scene* base_ = nullptr;
};
