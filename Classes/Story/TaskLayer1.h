// TaskLayer1 is the task selection screen, where the story's tasks are picked.
// Until its own issue lands it is the least screen: its frame picture and a
// back button.
#pragma once

#include "Dressup/StandInScreen.h"

class TaskLayer1 : public StandInScreen {
public:
    static engine::Scene* scene();
    static TaskLayer1* create();
    bool init() override;
    const char* typeName() const override { return "TaskLayer1"; }
};
