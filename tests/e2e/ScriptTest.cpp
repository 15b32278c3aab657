// The desktop program's script player: what each command does to the
// program, and on which frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/native/Script.h"

namespace {

using host::Script;
using host::ScriptActions;
using host::ScriptCommand;

// Records every action as one short text, tagged with the frame it came in.
class Recorder : public ScriptActions {
public:
    int frame = 0;
    std::vector<std::string> seen;

    void scriptTouch(Phase phase, float x, float y) override
    {
        static const char* names[] = {"began", "moved", "ended"};
        add(std::string(names[int(phase)]) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void scriptText(const std::string& text) override { add("text " + text); }
    void scriptShot(const std::string& file) override { add("shot " + file); }
    void scriptTree(const std::string& file) override { add("tree " + file); }
    void scriptBackground() override { add("background"); }
    void scriptForeground() override { add("foreground"); }

private:
    void add(const std::string& what) { seen.push_back(std::to_string(frame) + ": " + what); }
};

// Plays a script at 10 frames a second until it ends (or 100 frames).
std::vector<std::string> play(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(host::parseScript(text, commands, error)) << error;
    Script script(std::move(commands));
    Recorder recorder;
    for (; recorder.frame < 100 && !script.isFinished(recorder.frame * 0.1); ++recorder.frame)
        script.step(recorder.frame * 0.1, recorder);
    return recorder.seen;
}

TEST(Script, CommandsRunInOrderAndWaitsHoldTheRest)
{
    std::vector<std::string> expected = {
        "0: shot a.png",  "1: background", "1: foreground",
        "4: tree t.txt",  "5: text hello world",
    };
    EXPECT_EQ(play("shot a.png\nbackground\nforeground\nwait 0.25\ntree t.txt\ntext hello world\n"), expected);
}

// A picture is taken at the end of its frame, so a touch written after it
// must not begin in that same frame, or the picture shows the touch's effect.
TEST(Script, ACaptureEndsItsFrameSoTheNextTouchComesAfterIt)
{
    std::vector<std::string> expected = {"0: shot a.png", "1: began 5,5", "2: ended 5,5", "3: tree t.txt", "4: began 6,6",
                                         "5: ended 6,6"};
    EXPECT_EQ(play("shot a.png\ntap 5 5\ntree t.txt\ntap 6 6\n"), expected);
}

TEST(Script, GesturesTakeOneFrameATouchAndDelayWhatFollows)
{
    std::vector<std::string> expected = {"0: began 10,20", "1: ended 10,20", "2: began 0,0"};
    for (int i = 1; i <= Script::kSwipeMoves; ++i)
        expected.push_back(std::to_string(2 + i) + ": moved " + std::to_string(600 * i / Script::kSwipeMoves) + ",0");
    expected.push_back(std::to_string(3 + Script::kSwipeMoves) + ": ended 600,0");
    expected.push_back(std::to_string(4 + Script::kSwipeMoves) + ": shot b.png");
    EXPECT_EQ(play("tap 10 20\nswipe 0 0 600 0\nshot b.png\n"), expected);
}

TEST(Script, CommentsAndBlankLinesAreSkippedAndBadLinesNamed)
{
    EXPECT_EQ(play("# a comment\n\n   \r\ntap 1 2\r\n").size(), 2u);
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 1 2", "line 1: unknown command 'jump'"},
        {"wait 1\ntap 1", "line 2: tap needs 2 numbers"},
        {"tap 1 x", "line 1: tap needs 2 numbers"},
        {"wait -1", "line 1: wait needs a time of 0 or more"},
        {"wait nan", "line 1: wait needs 1 number"},
        {"wait inf", "line 1: wait needs 1 number"},
        {"tap -inf 5", "line 1: tap needs 2 numbers"},
        {"swipe 0 0 1e300 0", "line 1: swipe needs 4 numbers"},
        {"shot", "line 1: shot needs an argument"},
        {"background now", "line 1: unexpected 'now' after background"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(host::parseScript(c.text, commands, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
