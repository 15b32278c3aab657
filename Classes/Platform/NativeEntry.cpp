// The library's two entry points: JNI_OnLoad, when the host's VM loads the
// library, and the native init of the host's renderer, called each time its
// GL surface is created. Only the first native init starts the game; a later
// one means the GL context was re-created and only reloads GL state.
#include "Platform/NativeEntry.h"

#include "GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"

using namespace engine;

namespace {

// The GL context was lost and made again: GL objects are gone, game state is
// not. Screens that keep GL state listen for the foreground event.
void reloadGlState()
{
    log("nativeInit: GL context re-created, reloading GL state.");
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                           jint height)
{
    // The application is made once; a failed launch leaves no view with the
    // director, so the application itself tells a second call apart.
    if (Director::getInstance()->getOpenGLView() || Application::getInstance()) {
        reloadGlState();
        return;
    }
    GLView* view = GLView::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    GameApplication* application = new GameApplication(view);
    application->run();
}

}  // extern "C"
