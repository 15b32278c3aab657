/*
 * Remembers the application made last and passes life-cycle calls on to it only after run().
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application()
{
    // An older application must not clear the pointer to a newer one.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

bool Application::run()
{
    if (hasRun_) return false;
    // Set before the launch callback, so a nested run() returns false.
    hasRun_ = true;
    return applicationDidFinishLaunching();
}

void Application::enterBackground()
{
    if (hasRun_) applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (hasRun_) applicationWillEnterForeground();
}

}  // namespace engine
