// UMengManager is the analytics wrapper: it reports named events to the host
// ("Click_Lottery", "Click_Lottery_Success", "Click_MoreGame",
// "Click_Call_TovaTova"), which forwards them to its analytics service.
#pragma once

class UMengManager {
public:
    static UMengManager* getInstance();
    virtual ~UMengManager() = default;

    bool initialize() { return true; }
    // Reports the event; false when the host lacks the method.
    bool onEvent(const char* event);

private:
    UMengManager() = default;
};
