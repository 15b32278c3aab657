// ScreenLayout holds the layout terms every screen uses. Screens lay out in
// a 640 x 960 portrait design frame, y measured from the top, scaled to the
// window by sx across and sy down; sy carries the banner factor, so the
// frame leaves the bottom band of the window to the host's banner. The
// shared widgets and the modal dialog use the plain vertical factor instead.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ScreenLayout {
public:
    // Design frame size.
    static constexpr float kFrameWidth = 640;
    static constexpr float kFrameHeight = 960;

    // Window width / 640.
    static float sx();
    // Window height / 960 times the banner factor.
    static float sy();
    // Window height / 960, without the banner factor.
    static float plainSy();
    // The window point of a design point (x, y from the top of the frame).
    static engine::Point toScreen(float x, float yFromTop);
    // Height of the banner band at the bottom of the window.
    static float bannerBandHeight();
    // Adds "banner_backdrop.png" to the parent so it covers the banner band
    // exactly; answers the sprite.
    static engine::Sprite* addBannerBackdrop(engine::Node* parent, int z);

    ScreenLayout() = delete;
};
