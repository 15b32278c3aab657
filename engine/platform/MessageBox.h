// messageBox tells the player something in a titled box. It always writes
// one log line; it shows a real window only when the host has opened one
// (the render backend calls setMessageBoxWindowed), so headless runs and
// tests never block. The last boxes are kept so tests can see what was shown.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

// Shows a box; null texts count as empty.
void messageBox(const char* text, const char* title);

// Whether a window exists to show boxes over.
void setMessageBoxWindowed(bool windowed);
bool isMessageBoxWindowed();

// The most recent boxes, oldest first (at most kMessageBoxRecordLimit).
constexpr size_t kMessageBoxRecordLimit = 32;
const std::vector<MessageBoxRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace engine
