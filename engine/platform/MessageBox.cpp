/*
 * Keeps message boxes in two lists shared by the whole process: a queue of waiting boxes, filled
 * only while showing is on, and a bounded record filled on every call. messageBox returns without
 * waiting for an answer, and closeMessageBox takes boxes off in the order they came.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
bool shown = false;

std::deque<MessageBoxRecord>& waiting()
{
    static std::deque<MessageBoxRecord> queue;
    return queue;
}

std::vector<MessageBoxRecord>& records()
{
    static std::vector<MessageBoxRecord> list;
    return list;
}
}  // namespace

void messageBox(const char* text, const char* title)
{
    MessageBoxRecord box{title ? title : "", text ? text : ""};
    log("MessageBox: %s: %s", box.title.c_str(), box.text.c_str());
    // The queue gets a copy, because the record below takes the box itself by move.
    if (shown) waiting().push_back(box);
    std::vector<MessageBoxRecord>& list = records();
    // At the limit the oldest record makes room.
    if (list.size() == kMessageBoxRecordLimit) list.erase(list.begin());
    list.push_back(std::move(box));
}

void setMessageBoxShown(bool value)
{
    shown = value;
    if (!shown) waiting().clear();
}

bool isMessageBoxShown() { return shown; }

const std::deque<MessageBoxRecord>& waitingMessageBoxes() { return waiting(); }

void closeMessageBox()
{
    if (!waiting().empty()) waiting().pop_front();
}

const std::vector<MessageBoxRecord>& recordedMessageBoxes() { return records(); }

void clearRecordedMessageBoxes() { records().clear(); }

}  // namespace engine
