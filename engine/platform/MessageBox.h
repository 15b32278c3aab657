// messageBox tells the player something in a titled box, as the phone's
// alert does. It always writes one log line. When a host shows boxes to
// the player (setMessageBoxShown), the box also waits in a queue: the host
// draws the front one over the running scene and closes it when the player
// taps, and the next one shows. Nothing here blocks: the frame loop and the
// clock go on while a box is up. The last boxes are kept so tests can see
// what was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

// Shows a box; null texts count as empty.
void messageBox(const char* text, const char* title);

// Whether a host shows boxes to the player. Turning it off empties the
// queue.
void setMessageBoxShown(bool shown);
bool isMessageBoxShown();

// The boxes waiting for the player, the one on show first.
const std::deque<MessageBoxRecord>& waitingMessageBoxes();
// The player closed the box on show; nothing when none is.
void closeMessageBox();

// The most recent boxes, oldest first (at most kMessageBoxRecordLimit).
constexpr size_t kMessageBoxRecordLimit = 32;
const std::vector<MessageBoxRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace engine
