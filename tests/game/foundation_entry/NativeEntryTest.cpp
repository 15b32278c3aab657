// The library's entry points. The application they make lives for the rest
// of the process, so this program holds nothing else.
#include <gtest/gtest.h>
#include <jni.h>

#include <fstream>

#include "Platform/NativeEntry.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Counts the foreground events a GL reload posts, and the objects they carry.
class ForegroundListener : public Ref {
public:
    void onForeground(Ref* object)
    {
        ++events;
        // A reload is expected to post its event without an object, so one that carries something
        // is counted apart.
        if (object) ++withObject;
    }
    int events = 0;
    int withObject = 0;
};

TEST(NativeEntryTest, OnLoadAnswersJni14)
{
    // Both arguments are null, so the answer must not depend on a virtual machine being there.
    EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_VERSION_1_4);
}

// The first call creates the application and launches it. A later call finds a view in place,
// reloads the GL state and posts the foreground event, which is how the two paths are told apart.
TEST(NativeEntryTest, OnlyTheFirstNativeInitLaunches)
{
    test::TempDir dir;
    std::ofstream(dir.file("Game.xml")) << "<Game><DisplayStats value=\"0\"/></Game>";
    std::ofstream(dir.file("Strings_00.xml")) << "<Strings><String id=\"1\" value=\"one\"/></Strings>";
    FileUtils::getInstance()->setSearchPaths({dir.path()});

    test::LogCapture logs;
    ForegroundListener listener;
    // Registered before the first call, so an event posted by the launch itself would be counted
    // too.
    NotificationCenter::getInstance()->addObserver(&listener, callfuncO_selector(ForegroundListener::onForeground),
                                                   "event_come_to_foreground", nullptr);
    Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(nullptr, nullptr, 720, 1280);
    Application* first = Application::getInstance();
    EXPECT_EQ(listener.events, 0);
    Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(nullptr, nullptr, 720, 1280);
    // The listener lives on the stack and must be taken off before it goes. Doing it here also
    // covers the early exits of the ASSERT lines below.
    NotificationCenter::getInstance()->removeAllObservers(&listener);
    EXPECT_EQ(listener.events, 1);
    EXPECT_EQ(listener.withObject, 0);
    Director::getInstance()->stepFrame(1.0f / 60);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Application::getInstance(), first);
    // Counted over both calls, so a second launch would make it 2.
    EXPECT_EQ(logs.count("Framework::initialize: initialize umeng manager success."), 1u);
    EXPECT_TRUE(logs.contains("nativeInit: GL context re-created, reloading GL state."));
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize().width, 720);
    EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
