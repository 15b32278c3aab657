// DiaryLayer is the diary of collection goals. Until its own issue lands it
// is the least screen: its backdrop and a back button.
#pragma once

#include "Dressup/StandInScreen.h"

class DiaryLayer : public StandInScreen {
public:
    static engine::Scene* scene();
    static DiaryLayer* create();
    bool init() override;
    const char* typeName() const override { return "DiaryLayer"; }
};
