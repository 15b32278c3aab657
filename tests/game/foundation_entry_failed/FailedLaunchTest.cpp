// A native init whose launch failed leaves no view with the director; a
// later native init must still not make a second application or launch
// again. The application lives for the rest of the process, so this program
// holds nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/NativeEntry.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

TEST(FailedLaunchTest, ASecondNativeInitDoesNotLaunchAgain)
{
    test::TempDir dir;
    FileUtils::getInstance()->setSearchPaths({dir.path()});
    test::LogCapture logs;

    Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(nullptr, nullptr, 640, 960);  // no Game.xml
    Application* first = Application::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(logs.contains("Assert failed: GameConfigs initialize failed."));

    std::ofstream(dir.file("Game.xml")) << "<Game/>";
    std::ofstream(dir.file("Strings_00.xml")) << "<Strings><String id=\"1\" value=\"one\"/></Strings>";
    Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(nullptr, nullptr, 640, 960);
    Director::getInstance()->stepFrame(1.0f / 60);

    EXPECT_EQ(Application::getInstance(), first);
    EXPECT_EQ(logs.count("GameConfigs initialize failed."), 1u);
    EXPECT_FALSE(logs.contains("Framework::initialize:"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
