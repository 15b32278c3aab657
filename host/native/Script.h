// Script plays a list of commands against the running game, one a line:
//   wait S                 let S seconds of game time pass
//   tap X Y                press and release at a point (design coordinates)
//   swipe X1 Y1 X2 Y2      press, move across a few frames, release
//   text STRING            type text ("\n" a line feed, "\b" a backspace)
//   shot FILE              write a screenshot
//   tree FILE              write the node tree
//   background, foreground the app leaves and comes back
// Blank lines and lines starting with '#' are skipped. A gesture takes one
// frame per touch event, and the next command waits for it to finish.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Swipe, Text, Shot, Tree, Background, Foreground };
    Kind kind = Kind::Wait;
    double values[4] = {0, 0, 0, 0};
    std::string text;
    int line = 0;
};

// What a script does to the program; DesktopHost implements it.
class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    enum class Phase { Began, Moved, Ended };
    virtual void scriptTouch(Phase phase, float x, float y) = 0;
    virtual void scriptText(const std::string& text) = 0;
    virtual void scriptShot(const std::string& file) = 0;
    virtual void scriptTree(const std::string& file) = 0;
    virtual void scriptBackground() = 0;
    virtual void scriptForeground() = 0;
};

// Reads a script; false with `error` naming the line of the first bad command.
bool parseScript(const std::string& content, std::vector<ScriptCommand>& out, std::string& error);

class Script {
public:
    explicit Script(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Runs, at game time `now`, the next gesture step or every command that
    // is due, up to the next wait.
    void step(double now, ScriptActions& actions);
    // Every command has run and the last wait has passed by game time `now`.
    bool isFinished(double now) const { return next_ >= commands_.size() && pending_.empty() && now >= resumeAt_; }
    // The line of the last command started; 0 before the first.
    int currentLine() const { return next_ == 0 ? 0 : commands_[next_ - 1].line; }

    // Touch events a swipe is cut into, besides its press and release.
    static constexpr int kSwipeMoves = 6;

private:
    struct TouchStep {
        ScriptActions::Phase phase;
        float x, y;
    };
    void run(const ScriptCommand& command, double now, ScriptActions& actions);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    double resumeAt_ = 0;
    std::deque<TouchStep> pending_;
};

}  // namespace host
