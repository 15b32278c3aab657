/*
 * Logs a message, shows it through SDL when a window is available, and then records it. The window
 * flag and the record list are shared by the whole process.
 */
#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {
bool windowed = false;

std::vector<MessageBoxRecord>& records()
{
    // Built on first use, so a box raised during static initialization still finds a list.
    static std::vector<MessageBoxRecord> list;
    return list;
}
}  // namespace

void messageBox(const char* text, const char* title)
{
    MessageBoxRecord box{title ? title : "", text ? text : ""};
    log("MessageBox: %s: %s", box.title.c_str(), box.text.c_str());
    // The flag is tested first, so SDL is not called at all without a window.
    if (windowed && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(),
                                             box.text.c_str(), nullptr) != 0) {
        log("MessageBox: cannot show the box: %s", SDL_GetError());
    }
    std::vector<MessageBoxRecord>& list = records();
    // At 32 records the oldest goes before the new one is added, so the list never exceeds the
    // limit.
    if (list.size() == kMessageBoxRecordLimit) list.erase(list.begin());
    list.push_back(std::move(box));
}

void setMessageBoxWindowed(bool value) { windowed = value; }

bool isMessageBoxWindowed() { return windowed; }

const std::vector<MessageBoxRecord>& recordedMessageBoxes() { return records(); }

void clearRecordedMessageBoxes() { records().clear(); }

}  // namespace engine
