// ClothespressMenuLayer is the wardrobe's category screen. Until its own
// issue lands it is the least screen: its panel picture and a back button.
#pragma once

#include "Dressup/StandInScreen.h"

class ClothespressMenuLayer : public StandInScreen {
public:
    static engine::Scene* scene();
    static ClothespressMenuLayer* create();
    bool init() override;
    const char* typeName() const override { return "ClothespressMenuLayer"; }
};
