// FlashView is the camera flash a screen shows when it takes a picture of
// itself: a full-screen "flash-hd.png" that blinks once and fades out, then
// stays behind transparent.
#pragma once

namespace engine {
class Node;
}

class FlashView {
public:
    // Adds the flash over the whole of `parent`, sized width x height.
    static void addTo(engine::Node* parent, float width, float height);

    FlashView() = delete;
};
