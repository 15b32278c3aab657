/*
 * Lays out an alert in design points and paints it in pixels. layoutAlert measures the texts and
 * stacks, from the top down, padding, title, gap, message, padding and button, with y growing
 * upwards. paint takes that layout and draws from back to front, since later fills cover earlier
 * ones: the dimmed scene, the frame, the panel, the rule and then the texts. Its helpers fill and
 * write convert each rectangle to pixels at the last moment.
 */
#include "engine/render/AlertPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRenderer.h"
#include "engine/scene/RenderBackend.h"

namespace engine {

namespace {

// Proportions of the panel, in design points.
constexpr float kWidthShare = 0.8f;    // of the design width
constexpr float kHeightShare = 0.9f;   // the panel's tallest, of the design height
constexpr float kPadding = 56;
constexpr float kGap = 32;             // between title and message
constexpr float kButtonHeight = 150;

// Two opposite corners are mapped and then sorted, because the view may flip an axis. If it maps y
// to 1000 - y, a rectangle from 100 to 300 gives 900 and 700, hence top 700 and height 200. This
// holds for scaling, shifting and flipping, not for a slanted rotation.
SDL_FRect toPixels(const Rect& r, const AffineTransform& view)
{
    Point a = pointApplyAffineTransform(Point(r.getMinX(), r.getMinY()), view);
    Point b = pointApplyAffineTransform(Point(r.getMaxX(), r.getMaxY()), view);
    return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

// For a design of 1000 by 2000, a title 70 high and a message 120 high, the panel is 800 wide and
// 112 + 70 + 32 + 150 + 120 = 484 high, with its corner at (100, 758). The title then spans y 1116
// to 1186, the message 964 to 1084 and the button 758 to 908, which leaves the padding of 56
// between message and button.
AlertLayout layoutAlert(const MessageBoxRecord& box, const Size& design, RenderBackend& measurer)
{
    float width = std::round(design.width * kWidthShare);
    float inner = width - 2 * kPadding;
    auto heightOf = [&](const std::string& text, float size) {
        // An empty text takes no room; other heights are rounded up so that no fraction of a line
        // is lost.
        return text.empty() ? 0.0f : std::ceil(measurer.measureText(text, "", size, Size(inner, 0)).height);
    };
    float titleHeight = heightOf(box.title, AlertStyle::kTitleSize);
    float gap = titleHeight > 0 && !box.text.empty() ? kGap : 0;
    // A message too long for the screen is cut; the panel never leaves it.
    float fixed = 2 * kPadding + titleHeight + gap + kButtonHeight;
    // With a design height of 2000 and 364 points of fixed parts, the message gets at most 1800 -
    // 364 = 1436. The lower bound of 0 keeps the height from going negative on a very low design
    // area.
    float textHeight = std::min(heightOf(box.text, AlertStyle::kTextSize),
                                std::max(0.0f, design.height * kHeightShare - fixed));
    float height = fixed + textHeight;
    float x = std::round((design.width - width) / 2), y = std::round((design.height - height) / 2);

    AlertLayout layout;
    layout.panel = Rect(x, y, width, height);
    layout.button = Rect(x, y, width, kButtonHeight);
    float top = y + height - kPadding;
    layout.title = Rect(x + kPadding, top - titleHeight, inner, titleHeight);
    layout.text = Rect(x + kPadding, top - titleHeight - gap - textHeight, inner, textHeight);
    return layout;
}

void AlertPainter::paint(const MessageBoxRecord& box, const AlertLayout& layout, const AffineTransform& view,
                         const SDL_FRect& area)
{
    // Blending has to be on for the alpha of 120 to dim the scene, of which about 53% stays
    // visible; otherwise the fill would hide it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 120);
    SDL_RenderFillRectF(renderer_, &area);
    // A thin frame, the panel, and a rule above the button.
    const float frame = 4;
    const Rect& p = layout.panel;
    // The frame is a larger rectangle under the panel, of which 4 points stay visible on each
    // side.
    fill(Rect(p.getMinX() - frame, p.getMinY() - frame, p.size.width + 2 * frame, p.size.height + 2 * frame), view,
         SDL_Color{90, 90, 90, 255});
    fill(p, view, SDL_Color{250, 250, 250, 255});
    const Rect& b = layout.button;
    fill(Rect(b.getMinX(), b.getMaxY() - 3, b.size.width, 3), view, SDL_Color{200, 200, 200, 255});
    write(box.title, AlertStyle::kTitleSize, 1, layout.title, view, SDL_Color{20, 20, 20, 255});
    write(box.text, AlertStyle::kTextSize, 1, layout.text, view, SDL_Color{60, 60, 60, 255});
    Size label(b.size.width, AlertStyle::kButtonSize * 1.3f);
    // The label box is 56 * 1.3 = 72.8 high and centred on the button, leaving 38.6 points above
    // and below.
    Rect labelBox(b.getMinX(), b.getMidY() - label.height / 2, label.width, label.height);
    write(AlertStyle::kButtonLabel, AlertStyle::kButtonSize, 1, labelBox, view, SDL_Color{0, 110, 210, 255});
}

void AlertPainter::fill(const Rect& design, const AffineTransform& view, SDL_Color color)
{
    SDL_FRect r = toPixels(design, view);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void AlertPainter::write(const std::string& text, float size, int align, const Rect& where,
                         const AffineTransform& view, SDL_Color color)
{
    // A message squeezed to height 0 by the layout ends here.
    if (text.empty() || where.size.height <= 0) return;
    const TextImage& image = text_.render(text, "", size, where.size.width, align);
    if (!image.texture) return;
    // The image is in design points; it is centred across the box and
    // starts at its top.
    float w = std::min(float(image.width), where.size.width);
    float h = std::min(float(image.height), where.size.height);
    // What does not fit is cut evenly at the sides and otherwise at the foot: an image 700 wide in
    // a box of 600 is read from x = 50.
    SDL_Rect source{std::max(0, (image.width - int(w)) / 2), 0, int(w), int(h)};
    // With y growing upwards, the top edge is getMaxY, so a text lower than its box hangs from the
    // top.
    Rect placed(where.getMidX() - w / 2, where.getMaxY() - h, w, h);
    SDL_FRect target = toPixels(placed, view);
    SDL_SetTextureColorMod(image.texture, color.r, color.g, color.b);
    SDL_RenderCopyF(renderer_, image.texture, &source, &target);
    // The texture stays with the text renderer, so the tint is taken off again in case it is drawn
    // elsewhere.
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
}

}  // namespace engine
