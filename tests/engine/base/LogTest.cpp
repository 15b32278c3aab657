// The engine log, the platform log, assertions and formatting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;

namespace {

TEST(LogTest, EngineAndPlatformLinesReachTheSinkOneLinePerCall)
{
    test::LogCapture capture;
    engine::log("coins %d", 120);
    // The platform call carries a tag and level of its own, whereas engine::log leaves the tag
    // empty.
    engine::platformLog(LogLevel::Warn, "tova", "surface %dx%d\n", 640, 960);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "coins 120");
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[1].text, "surface 640x960");  // trailing line feed dropped
    EXPECT_EQ(lines[1].tag, "tova");
    EXPECT_EQ(lines[1].level, LogLevel::Warn);
}

TEST(LogTest, AssertWritesTheMessageAndTheErrorLine)
{
    test::LogCapture capture;
    // One failed assertion yields two lines: the message first, then the place, built from the
    // file, function and line arguments.
    engine::logAssert("no scene", "Game.cpp", "launch", 42);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Assert failed: no scene");
    EXPECT_EQ(lines[1].tag, "engine-assert");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].text, "Game.cpp function:launch line:42");
}

TEST(LogTest, NestedCapturesRestoreTheOuterSink)
{
    test::LogCapture outer;
    {
        // The inner capture takes over the sink while it lives, and its destructor puts the outer
        // one back. Captures must therefore end in the reverse order of their creation.
        test::LogCapture inner;
        engine::log("inner line");
        EXPECT_TRUE(inner.contains("inner line"));
    }
    engine::log("outer line");
    EXPECT_FALSE(outer.contains("inner line"));
    EXPECT_TRUE(outer.contains("outer line"));
}

TEST(LogTest, SinkMayLogItself)
{
    std::vector<std::string> seen;
    auto previous = engine::setLogSink([&](const engine::LogLine& line) {
        seen.push_back(line.text);
        // Logging from inside the sink calls the sink again. The size check lets only the first
        // line do so; without it the recursion would not end.
        if (seen.size() == 1) engine::log("echo");
    });
    engine::log("first");
    // The sink refers to the local vector, so it has to be replaced before the test returns.
    engine::setLogSink(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "echo"}));
}

TEST(FormatTest, FormatsWithoutAFixedBuffer)
{
    // 5000 characters are far more than a typical fixed buffer holds, so any cut would show in the
    // comparison.
    std::string longText(5000, 'x');
    EXPECT_EQ(engine::format("%s|%d", longText.c_str(), 7), longText + "|7");
    EXPECT_EQ(engine::format("task%02d", 3), "task03");
    EXPECT_EQ(engine::format("%s", ""), "");
}

}  // namespace
