// CustomWidget is the base of the small widgets that sit on top of any
// screen (coin counter, message ticker, no-clothes notice): a layer that
// knows the window size and its layout scales. These widgets lay out in the
// 640 x 960 frame without the banner factor, so both scales are 2 at the
// fixed design size.
#pragma once

#include "engine/scene/Layer.h"

class CustomWidget : public engine::Layer {
public:
    bool init() override;

protected:
    // Window size and layout scales, set by init.
    float width_ = 0;
    float height_ = 0;
    float sx_ = 1;
    float sy_ = 1;
};
