/*
 * Parses a script into commands, then plays them through ScriptActions. parseScript checks the
 * whole text first, line by line, against a table of command names and argument shapes.
 * Script::step then starts commands as long as the time has reached resumeAt_ and no gesture is
 * under way. A tap or swipe sends its press at once and queues the rest in pending_, which later
 * steps deliver one at a time, so a gesture's pace is set by the calls to step() and not by the
 * clock.
 */
#include "host/native/Script.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace host {

namespace {

// `numbers` may be 4 at most, the size of ScriptCommand::values, which parseLine fills without a
// check of its own.
struct Syntax {
    ScriptCommand::Kind kind;
    int numbers;       // how many numbers follow the name
    bool takesText;    // the rest of the line is the argument
};

const std::map<std::string, Syntax>& syntaxTable()
{
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Syntax> table = {
        {"wait", {K::Wait, 1, false}},   {"tap", {K::Tap, 2, false}},
        {"swipe", {K::Swipe, 4, false}}, {"text", {K::Text, 0, true}},
        {"shot", {K::Shot, 0, true}},    {"tree", {K::Tree, 0, true}},
        {"background", {K::Background, 0, false}}, {"foreground", {K::Foreground, 0, false}},
    };
    return table;
}

// A number a float can hold (so NaN and infinities are none): anything else
// would hang a wait or overflow the conversion to a touch point.
bool parseNumber(const std::string& word, double& out)
{
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // A NaN fails this comparison as it fails every other, so no separate test is needed. Negative
    // numbers pass; parseLine refuses them for a wait.
    return !word.empty() && *end == '\0' && std::fabs(out) <= FLT_MAX;
}

bool parseLine(const std::string& line, ScriptCommand& command, std::string& why)
{
    std::istringstream in(line);
    std::string name;
    in >> name;
    auto syntax = syntaxTable().find(name);
    if (syntax == syntaxTable().end()) {
        why = "unknown command '" + name + "'";
        return false;
    }
    command.kind = syntax->second.kind;
    for (int i = 0; i < syntax->second.numbers; ++i) {
        std::string word;
        if (!(in >> word) || !parseNumber(word, command.values[i])) {
            int count = syntax->second.numbers;
            why = name + " needs " + std::to_string(count) + (count == 1 ? " number" : " numbers");
            return false;
        }
    }
    // What is left of the line still has the blank after the last word, so leading blanks are cut;
    // inner and trailing ones stay. For commands without text anything left over is an error, so
    // "tap 1 2 3" is refused.
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    rest = start == std::string::npos ? "" : rest.substr(start);
    if (syntax->second.takesText) {
        if (rest.empty()) {
            why = name + " needs an argument";
            return false;
        }
        command.text = rest;
    } else if (!rest.empty()) {
        why = "unexpected '" + rest + "' after " + name;
        return false;
    }
    if (command.kind == ScriptCommand::Kind::Wait && command.values[0] < 0) {
        why = "wait needs a time of 0 or more";
        return false;
    }
    return true;
}

}  // namespace

// Commands are appended to `out` as they are read, so after a failure it still holds those before
// the bad line. Blank and comment lines count in the numbering, so errors match what an editor
// shows.
bool parseScript(const std::string& content, std::vector<ScriptCommand>& out, std::string& error)
{
    std::istringstream in(content);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline cuts at the line feed only; a carriage return left by CRLF endings would become
        // part of a file name or typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        ScriptCommand command;
        command.line = number;
        std::string why;
        if (!parseLine(line.substr(start), command, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(command));
    }
    return true;
}

void Script::step(double now, ScriptActions& actions)
{
    // A queued touch uses up the whole step, even the last one: the command after a gesture starts
    // on the next call at the earliest.
    if (!pending_.empty()) {
        TouchStep touch = pending_.front();
        pending_.pop_front();
        actions.scriptTouch(touch.phase, touch.x, touch.y);
        return;
    }
    // Both conditions are tested again after each command, because a wait moves resumeAt_ and a
    // tap or swipe fills pending_. Commands that do neither, such as text and background, run
    // together in one step.
    while (next_ < commands_.size() && now >= resumeAt_ && pending_.empty()) {
        const ScriptCommand& command = commands_[next_++];
        run(command, now, actions);
        // A picture or a tree dump is taken at the end of this frame: what
        // follows waits for the next one, so the capture shows the moment
        // the script names and not the touch that comes after it.
        if (command.kind == ScriptCommand::Kind::Shot || command.kind == ScriptCommand::Kind::Tree) break;
    }
}

void Script::run(const ScriptCommand& command, double now, ScriptActions& actions)
{
    using K = ScriptCommand::Kind;
    using P = ScriptActions::Phase;
    const double* v = command.values;
    switch (command.kind) {
    case K::Wait:
        // The wait counts from the step that reaches it, not from when the last one was due: a
        // wait of 1 reached at 3.02 ends at 4.02.
        resumeAt_ = now + v[0];
        break;
    case K::Tap:
        actions.scriptTouch(P::Began, float(v[0]), float(v[1]));
        pending_.push_back({P::Ended, float(v[0]), float(v[1])});
        break;
    case K::Swipe:
        actions.scriptTouch(P::Began, float(v[0]), float(v[1]));
        for (int i = 1; i <= kSwipeMoves; ++i) {
            // A swipe from x 0 to x 60 moves through 10, 20 and so on up to 60, and the release
            // repeats the end point. With the press that takes eight steps.
            double t = double(i) / kSwipeMoves;
            pending_.push_back({P::Moved, float(v[0] + (v[2] - v[0]) * t), float(v[1] + (v[3] - v[1]) * t)});
        }
        pending_.push_back({P::Ended, float(v[2]), float(v[3])});
        break;
    case K::Text:
        actions.scriptText(command.text);
        break;
    case K::Shot:
        actions.scriptShot(command.text);
        break;
    case K::Tree:
        actions.scriptTree(command.text);
        break;
    case K::Background:
        actions.scriptBackground();
        break;
    case K::Foreground:
        actions.scriptForeground();
        break;
    }
}

}  // namespace host
