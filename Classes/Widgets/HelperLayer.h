// HelperLayer is a full-screen help picture over a screen: the first touch
// anywhere removes it and does nothing else. Screens add one once, guarded
// by a stored flag of their own, after choosing the picture with setType.
#pragma once

#include "engine/scene/Layer.h"

// Which help picture to show.
enum HelpType {
    HelpMain = 1,
    HelpTaskDialog = 2,
    HelpTaskList = 3,
    HelpClothes = 4,
};

class HelperLayer : public engine::Layer {
public:
    static HelperLayer* create();
    // The layer with its touch handler on.
    bool init() override;

    // Adds the picture of the type, covering the design frame above the
    // banner band; other values add none. The hub's picture follows the
    // more-games switch as it is now.
    void setType(HelpType type);

    // Targeted, swallowing, ahead of the screens' menus and modal notices.
    void registerWithTouchDispatcher() override;
    // Removes the overlay and claims the touch.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    static const char* pictureFor(HelpType type);
};
