// AlertPainter draws a message box the way the phone shows its alert: the
// scene dimmed, and over it a centred panel with the title, the message and
// an "OK" button along its foot. layoutAlert places the parts in design
// points (origin bottom-left, as touches), so the host that closes the box
// and writes tree dumps sees the same box the picture shows.
#pragma once

#include <SDL.h>

#include "engine/base/Geometry.h"
#include "engine/platform/MessageBox.h"

namespace engine {

class RenderBackend;
class TextRenderer;

// Where a box's parts sit, in design points.
struct AlertLayout {
    Rect panel;
    Rect title;
    Rect text;
    Rect button;
};

// The text sizes and the button's label, in design points.
struct AlertStyle {
    static constexpr float kTitleSize = 60;
    static constexpr float kTextSize = 48;
    static constexpr float kButtonSize = 56;
    static constexpr const char* kButtonLabel = "OK";
};

// Lays a box out over a design area, measuring its texts with `measurer`.
AlertLayout layoutAlert(const MessageBoxRecord& box, const Size& design, RenderBackend& measurer);

class AlertPainter {
public:
    AlertPainter(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {}

    // Draws the box; `view` maps design points to target pixels and
    // `area` (pixels) is the part of the target the design area covers.
    void paint(const MessageBoxRecord& box, const AlertLayout& layout, const AffineTransform& view,
               const SDL_FRect& area);

private:
    void fill(const Rect& design, const AffineTransform& view, SDL_Color color);
    // Draws text inside a design rectangle, cut at its foot.
    void write(const std::string& text, float size, int align, const Rect& where, const AffineTransform& view,
               SDL_Color color);

    SDL_Renderer* renderer_;
    TextRenderer& text_;
};

}  // namespace engine
