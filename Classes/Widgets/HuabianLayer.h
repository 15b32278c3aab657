// HuabianLayer is the decorative border for window shapes wider than the
// design frame: a transparent layer carrying the border picture along the
// bottom edge. At the fixed 1280 x 1920 design size no screen adds it.
#pragma once

#include "engine/scene/LayerColor.h"

class HuabianLayer : public engine::LayerColor {
public:
    static HuabianLayer* create();
    bool init() override;
};
