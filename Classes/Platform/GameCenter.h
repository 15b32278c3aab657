// GameCenter is the leaderboard service's stand-in; this platform has no
// leaderboard, so both operations do nothing.
#pragma once

class GameCenter {
public:
    static GameCenter* getInstance();
    virtual ~GameCenter() = default;

    void authenticateLocalUser() {}
    void reportHighestScore(int score) {}

private:
    GameCenter() = default;
};
