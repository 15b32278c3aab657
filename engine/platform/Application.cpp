#include "engine/platform/Application.h"

#include "engine/platform/SaveJournal.h"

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
    // A process in the background may be ended without a word: what the
    // game saved, up to and in its background callback, reaches the disk.
    SaveJournal::getInstance()->flush();
}

void Application::enterForeground()
{
    if (hasRun_) applicationWillEnterForeground();
}

}  // namespace engine
