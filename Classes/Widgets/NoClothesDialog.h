// NoClothesDialog is the tip picture shown when the player submits an
// outfit without clothes. Any touch anywhere closes it, and that touch
// reaches nothing else.
#pragma once

#include "Widgets/CustomWidget.h"

class NoClothesDialog : public CustomWidget {
public:
    static NoClothesDialog* create();
    bool init() override;

    // Targeted, swallowing, ahead of the screens' menus.
    void registerWithTouchDispatcher() override;
    // Closes the notice and claims the touch.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
};
