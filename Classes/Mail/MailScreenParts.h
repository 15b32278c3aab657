// MailScreenParts gathers what the service screens (mail list, mail reader,
// question writer, nickname panel, offer-wall screen) build alike: pictures
// and buttons placed by a point of the 640 x 960 frame measured from the
// top left and scaled by the screen's layout scales, the header strip of
// the mail screens, the on-screen box of a scaled picture, and leaving a
// pushed screen.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Layer;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// One picture of a screen: file, frame point, anchor and z-order.
struct FramePicture {
    const char* file;
    float x;
    float y;
    engine::Point anchor;
    int z;
};

class MailScreenParts {
public:
    // The anchors the screens use. Inline, so they are set before any table
    // of another file that copies them at start-up (such as a screen's
    // picture list).
    static inline const engine::Point kTopLeft{0, 1};
    static inline const engine::Point kCentre{0.5f, 0.5f};

    // Anchors the node, places it at the frame point and scales it by the
    // layout scales.
    static void place(engine::Node* node, float x, float y, const engine::Point& anchor);
    // Adds the picture to the parent, placed and scaled by the layout scales.
    static engine::Sprite* addPicture(engine::Node* parent, const FramePicture& picture);
    // A button anchored at its top-left corner, placed and scaled alike.
    static engine::MenuItemImage* button(const char* normal, const char* pressed, float x, float y,
                                         engine::Ref* target, engine::SEL_MenuHandler selector);
    // The screens' back button at the bottom-left corner.
    static engine::MenuItemImage* backButton(engine::Ref* target, engine::SEL_MenuHandler selector);
    // The time bar, the turning flower and the task mark at z 128.
    static void addHeader(engine::Node* parent);
    // The on-screen box of a node scaled by the layout scales whose anchor is
    // its top-left corner.
    static engine::Rect scaledBox(engine::Node* node);
    // The node's unscaled box around its position, in its parent's space.
    static engine::Rect unscaledBox(engine::Node* node);
    // Adds the coins to the money with one write and answers how many it
    // took: money stops at its upper bound, and a notice says what was added.
    static long long addCoins(long long coins);
    // The string table text `id` with its one "%d" replaced by the value.
    static std::string textWithCount(int id, int value);
    // Leaves a pushed screen: the key sound, the layer's schedules and
    // actions paused, its children removed, the scene popped.
    static void leaveScreen(engine::Layer* layer);

    MailScreenParts() = delete;
};
