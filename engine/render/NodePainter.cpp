/*
 * Draws scenes by walking the node tree, turning each visible node into rectangles or polygons in
 * node space and handing them to SDL. A scene enters through paintScene, which sends transitions
 * to paintTransition and other scenes to paintTree; paintTree builds the node's transform, sets
 * any clip and calls paintSelf between the children behind and those in front. Textured quads and
 * plain fills go through drawPatch, which picks a fast blit or textured triangles, while progress
 * timers go straight to drawPolygon. The clip stack must match the renderer's clip rectangle, and
 * blend and tint settings changed for one draw are put back before the next.
 */
#include "engine/render/NodePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/input/ScrollView.h"
#include "engine/render/TargetScope.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TexturePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color colorOf(const Color3B& c, uint8_t opacity) { return SDL_Color{c.r, c.g, c.b, opacity}; }

// Multiplies two colours channel by channel, with 255 standing for full strength. The products are
// computed as int, so they cannot overflow before the division, and the result rounds down: 200
// with 128 gives 25600 / 255 = 100.
SDL_Color modulate(SDL_Color a, const Color3B& c, uint8_t opacity)
{
    return SDL_Color{uint8_t(a.r * c.r / 255), uint8_t(a.g * c.g / 255), uint8_t(a.b * c.b / 255),
                     uint8_t(a.a * opacity / 255)};
}

// Corners in the order bottom-left, bottom-right, top-left, top-right.
enum Corner { BL, BR, TL, TR };

// Texture coordinates (in texture pixels, top-left origin) of a patch's
// four corners, after turning and mirroring.
void cornerCoords(const Rect& s, bool rotated, bool flipX, bool flipY, Point uv[4])
{
    float x0 = s.origin.x, y0 = s.origin.y;
    if (rotated) {
        // The sheet holds the picture turned a quarter clockwise.
        float x1 = x0 + s.size.height, y1 = y0 + s.size.width;
        // The rectangle's size is that of the upright picture, so in the sheet it covers height
        // across and width down. Upright top-left therefore lies at the sheet's top-right, and
        // upright bottom-left at the sheet's top-left.
        uv[BL] = Point(x0, y0);
        uv[BR] = Point(x0, y1);
        uv[TL] = Point(x1, y0);
        uv[TR] = Point(x1, y1);
    } else {
        float x1 = x0 + s.size.width, y1 = y0 + s.size.height;
        // Texture y runs down while node y runs up, so the bottom corners take the larger y.
        uv[BL] = Point(x0, y1);
        uv[BR] = Point(x1, y1);
        uv[TL] = Point(x0, y0);
        uv[TR] = Point(x1, y0);
    }
    // Mirroring swaps corners after the turn has been resolved, so flips act on the upright
    // picture and not on the sheet. With both flips set, opposite corners change places, which is
    // a half turn.
    if (flipX) {
        std::swap(uv[BL], uv[BR]);
        std::swap(uv[TL], uv[TR]);
    }
    if (flipY) {
        std::swap(uv[BL], uv[TL]);
        std::swap(uv[BR], uv[TR]);
    }
}

// Overlap of two rectangles. Rectangles that merely touch count as not overlapping and give a
// default Rect, so callers test the size before drawing.
Rect intersection(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Corners in order around the edge, starting at the minimum corner. drawPolygon fans out from the
// first point, so a crossing order would draw a bow tie instead of a rectangle.
std::vector<Point> rectPolygon(const Rect& r)
{
    return {Point(r.getMinX(), r.getMinY()), Point(r.getMaxX(), r.getMinY()), Point(r.getMaxX(), r.getMaxY()),
            Point(r.getMinX(), r.getMaxY())};
}

// The part of `box` swept from the centre, starting straight up, over
// `fraction` of a full turn (clockwise, or anticlockwise when reversed).
std::vector<Point> radialPolygon(const Rect& box, const Point& centre, float fraction, bool reverse)
{
    std::vector<Point> polygon;
    if (fraction <= 0) return polygon;
    float side = reverse ? -1.0f : 1.0f;
    // Angle from straight up, brought into 0 to 2 pi. Negating x for a reversed sweep mirrors the
    // measure, so the rest of the function can treat both directions as an increasing angle.
    auto angleOf = [&](const Point& p) {
        float a = std::atan2(side * (p.x - centre.x), p.y - centre.y);
        return a < 0 ? a + 2 * kPi : a;
    };
    // Casts a ray from the centre and stops at the nearest box side it meets. Directions almost
    // parallel to a side skip that side, which avoids dividing by a value near zero.
    auto boundaryAt = [&](float angle) {
        float dx = side * std::sin(angle), dy = std::cos(angle);
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (box.getMaxX() - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (box.getMinX() - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (box.getMaxY() - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (box.getMinY() - centre.y) / dy);
        return Point(centre.x + dx * t, centre.y + dy * t);
    };
    float sweep = std::min(fraction, 1.0f) * 2 * kPi;
    std::vector<Point> corners = {Point(box.getMaxX(), box.getMaxY()), Point(box.getMaxX(), box.getMinY()),
                                  Point(box.getMinX(), box.getMinY()), Point(box.getMinX(), box.getMaxY())};
    // Corners must follow the sweep, or the outline would cross itself. With the centre in the
    // middle of a square they fall at 45, 135, 225 and 315 degrees.
    std::sort(corners.begin(), corners.end(), [&](const Point& a, const Point& b) { return angleOf(a) < angleOf(b); });
    // The centre goes first because drawPolygon fans its triangles from point 0, and the swept
    // shape can be concave past half a turn. For a 100 by 100 box centred at (50, 50) and fraction
    // 0.5 the outline is (50, 50), (50, 100), (100, 100), (100, 0), (50, 0).
    polygon.push_back(centre);
    polygon.push_back(boundaryAt(0));
    for (const Point& corner : corners)
        if (angleOf(corner) < sweep) polygon.push_back(corner);
    polygon.push_back(boundaryAt(sweep));
    return polygon;
}

// A rendered text seen as a texture to draw.
PooledTexture asPooled(const TextImage& text)
{
    // Only the texture pointer and the size are copied. The result is a short-lived view for one
    // draw call and takes no ownership of the texture.
    PooledTexture pooled;
    pooled.texture = text.texture;
    pooled.width = text.width;
    pooled.height = text.height;
    return pooled;
}

// Where a sprite's texture rectangle sits in its content space.
Rect spriteQuad(const Sprite* sprite)
{
    // A trimmed frame is centred in the untrimmed size, moved by its offset.
    const Size& shown = sprite->getTextureRect().size;
    const Size& content = sprite->getContentSize();
    const Point& offset = sprite->getOffsetPosition();
    // For example, a 60 by 40 frame in a 100 by 100 content size with offset (5, -10) starts at x
    // = 20 + 5 = 25 and y = 30 - 10 = 20.
    return Rect((content.width - shown.width) / 2 + offset.x, (content.height - shown.height) / 2 + offset.y,
                shown.width, shown.height);
}

}  // namespace

// Reading also resets the counter, so a caller can throw away a count it does not want by calling
// this and ignoring the result.
unsigned int NodePainter::takeDrawnCount()
{
    unsigned int n = drawn_;
    drawn_ = 0;
    return n;
}

// Entry point for a whole scene; a null scene draws nothing. paintTransition calls back into it
// for both of its scenes, so a transition that holds another transition is handled too.
void NodePainter::paintScene(Scene* scene, const AffineTransform& view, const Size& targetPixels)
{
    if (!scene) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        paintTransition(transition, view, targetPixels);
        return;
    }
    paintTree(scene, view);
}

void NodePainter::paintTransition(TransitionScene* transition, const AffineTransform& view,
                                  const Size& targetPixels)
{
    float progress = std::clamp(transition->getProgress(), 0.0f, 1.0f);
    Scene* out = transition->getOutScene();
    Scene* in = transition->getInScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(transition)) {
        // Out to the colour over the first half, in from it over the second.
        bool firstHalf = progress < 0.5f;
        // The scenes swap at the moment the cover is fully opaque, so the change is hidden. At
        // progress 0.25 the cover is 0.5, giving alpha 128; at 0.5 the incoming scene is already
        // drawn, under a cover of alpha 255.
        paintScene(firstHalf ? out : in, view, targetPixels);
        float cover = firstHalf ? progress * 2 : (1 - progress) * 2;
        fillTargetColor(colorOf(fade->getFadeColor(), uint8_t(std::lround(cover * 255))));
        return;
    }
    // Transitions of other kinds have no blending here: they cut from the outgoing to the incoming
    // scene halfway.
    if (!dynamic_cast<TransitionCrossFade*>(transition)) {
        paintScene(progress < 0.5f ? out : in, view, targetPixels);
        return;
    }
    // A cross-fade blends the whole incoming picture over the outgoing one,
    // so the incoming scene is drawn apart first.
    paintScene(out, view, targetPixels);
    // At least one pixel each way, since SDL refuses to create a texture with a zero side.
    int w = std::max(1, int(targetPixels.width)), h = std::max(1, int(targetPixels.height));
    SDL_Texture* layer = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Without a layer the incoming scene is painted straight over the outgoing one, so the picture
    // is still drawn but does not fade.
    if (!layer) {
        paintScene(in, view, targetPixels);
        return;
    }
    {
        TargetScope scope(renderer_, layer);
        // Cleared to fully transparent, so places the incoming scene leaves empty let the outgoing
        // scene show through. The inner block ends the target scope before the layer is copied;
        // the copy has to land on the outer target and not on the layer itself.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        paintScene(in, view, targetPixels);
    }
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    // The opacity applies to the finished picture as a whole. Fading the nodes one by one would
    // let overlapping nodes show through each other.
    SDL_SetTextureAlphaMod(layer, uint8_t(std::lround(progress * 255)));
    SDL_RenderCopy(renderer_, layer, nullptr, nullptr);
    SDL_DestroyTexture(layer);
}

void NodePainter::paintTree(Node* node, const AffineTransform& parent)
{
    if (!node || !node->isVisible()) return;
    // The node's own transform applies first and the parent's second, so m takes points from node
    // space all the way to target pixels.
    AffineTransform m = concat(node->nodeToParentTransform(), parent);
    Rect clip;
    bool clipped = false;
    // A scroll view that clips uses its view size from its own origin; any other node, including a
    // scroll view with clipping off, is asked for its own clip rectangle.
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll && scroll->isClippingToBounds()) {
        clip = Rect(Point(), scroll->getViewSize());
        clipped = true;
    } else {
        clipped = node->getClipRect(clip);
    }
    // The clip covers the node itself as well as its children. When nothing of it is left the
    // whole subtree is skipped, and no popClip is due because pushClip stored nothing.
    if (clipped && !pushClip(clip, m)) return;
    Array* children = node->getChildren();
    unsigned int count = children ? children->count() : 0;
    unsigned int i = 0;
    // Children with negative z come first, then the node, then the rest. The loop stops at the
    // first child with z of 0 or more and the second loop carries on from there, so the array must
    // already be sorted by z.
    for (; i < count; ++i) {
        auto* child = static_cast<Node*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0) break;
        paintTree(child, m);
    }
    paintSelf(node, m);
    for (; i < count; ++i) paintTree(static_cast<Node*>(children->objectAtIndex(i)), m);
    if (clipped) popClip();
}

void NodePainter::paintSelf(Node* node, const AffineTransform& m)
{
    // Counted before the kind is known, so plain container nodes count too, as do nodes whose
    // texture or text turns out to be missing. The first matching cast below decides how the node
    // is drawn.
    ++drawn_;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return drawSprite(sprite, m);
    if (auto* layer = dynamic_cast<LayerColor*>(node)) return drawLayerColor(layer, m);
    if (auto* label = dynamic_cast<Label*>(node)) return drawLabel(label, m);
    if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) return drawScale9(nine, m);
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) return drawProgress(timer, m);
}

// ---- clipping ----

bool NodePainter::pushClip(const Rect& clip, const AffineTransform& m)
{
    // Starts with an inside-out box that the first corner replaces. SDL clips to upright
    // rectangles only, so a turned clip becomes the bounding box of its four transformed corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : rectPolygon(clip)) {
        Point q = pointApplyAffineTransform(p, m);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    SDL_Rect rect{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0))};
    // The stack holds rectangles already cut by their ancestors, so comparing with the top one is
    // enough to respect every outer clip.
    if (!clips_.empty()) {
        SDL_Rect outer = clips_.back();
        if (!SDL_IntersectRect(&outer, &rect, &rect)) rect = SDL_Rect{0, 0, 0, 0};
    }
    if (rect.w <= 0 || rect.h <= 0) return false;
    clips_.push_back(rect);
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

// Must pair with a pushClip that returned true. The renderer goes back to the enclosing clip, or
// to no clip at all when the stack runs empty.
void NodePainter::popClip()
{
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

// ---- primitives ----

void NodePainter::drawPolygon(PooledTexture* texture, const std::vector<Point>& polygon, const Patch& mapping,
                              const AffineTransform& m, SDL_Color color)
{
    // Fewer than three points enclose nothing; this is also how an empty polygon from a progress
    // timer at zero ends without drawing.
    if (polygon.size() < 3) return;
    Point uv[4];
    cornerCoords(mapping.source, mapping.rotated, mapping.flipX, mapping.flipY, uv);
    const Rect& d = mapping.dest;
    float texW = texture ? float(std::max(1, texture->width)) : 1;
    float texH = texture ? float(std::max(1, texture->height)) : 1;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (const Point& p : polygon) {
        // Clamped: the software renderer drops triangles whose texture
        // coordinates stray outside 0..1 by a rounding error.
        float fx = d.size.width > 0 ? std::clamp((p.x - d.getMinX()) / d.size.width, 0.0f, 1.0f) : 0;
        float fy = d.size.height > 0 ? std::clamp((p.y - d.getMinY()) / d.size.height, 0.0f, 1.0f) : 0;
        Point t = uv[BL] + (uv[BR] - uv[BL]) * fx + (uv[TL] - uv[BL]) * fy;
        // Render targets are read with their rows counted from the bottom, so the position is
        // mirrored in the texture's height. copyPatch does the same for its source rectangle, and
        // the two must agree.
        if (texture && texture->renderTarget) t.y = texH - t.y;
        Point q = pointApplyAffineTransform(p, m);
        vertices.push_back(SDL_Vertex{SDL_FPoint{q.x, q.y}, color, SDL_FPoint{t.x / texW, t.y / texH}});
    }
    std::vector<int> indices;
    // A fan around point 0: four points give the triangles 0, 1, 2 and 0, 2, 3. The polygon must
    // be fully visible from its first point for this to fill it correctly.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices.data(), int(vertices.size()),
                       indices.data(), int(indices.size()));
}

void NodePainter::drawPatch(PooledTexture* texture, const Patch& patch, const AffineTransform& m, SDL_Color color)
{
    // Empty patches are dropped here, which lets drawScale9 pass squeezed-out middle pieces
    // without checking them.
    if (patch.dest.size.width <= 0 || patch.dest.size.height <= 0) return;
    // Unturned rectangles take the renderer's blit, far quicker in software
    // than textured triangles.
    bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    // A patch stored turned in its sheet needs triangles even under an upright transform, because
    // copyPatch only copies straight or mirrored.
    if (axisAligned && !patch.rotated) return copyPatch(texture, patch, m, color);
    drawPolygon(texture, rectPolygon(patch.dest), patch, m, color);
}

void NodePainter::copyPatch(PooledTexture* texture, const Patch& patch, const AffineTransform& m, SDL_Color color)
{
    const Rect& d = patch.dest;
    // Two opposite corners are enough without rotation. The transform may mirror either axis, so
    // minimum and absolute difference recover a rectangle with positive size.
    Point p0 = pointApplyAffineTransform(Point(d.getMinX(), d.getMinY()), m);
    Point p1 = pointApplyAffineTransform(Point(d.getMaxX(), d.getMaxY()), m);
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (!texture) {
        // An opaque fill covers what lies below whatever the blend mode, and
        // the software renderer fills far quicker without one.
        bool opaque = color.a == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const Rect& s = patch.source;
    SDL_Rect src{int(std::lround(s.origin.x)), int(std::lround(s.origin.y)), int(std::lround(s.size.width)),
                 int(std::lround(s.size.height))};
    // y runs up in node space and down in pixels, so an unmirrored node
    // has a negative d.
    bool flipH = patch.flipX != (m.a < 0);
    bool flipV = patch.flipY != (m.d > 0);
    if (texture->renderTarget) {
        // For a render target 100 pixels high, a source at y 10 with height 30 is read from 100 -
        // 10 - 30 = 60. Mirroring moves the rows, so the copy must also be flipped once more.
        src.y = texture->height - src.y - src.h;
        flipV = !flipV;
    }
    SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture->texture, color.a);
    // Blending is skipped only if neither the picture nor the tint can be see-through; it is
    // restored after the copy because the texture is shared with later draws.
    bool plainCopy = texture->opaque && color.a == 255;
    if (plainCopy) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_NONE);
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    if (flip) SDL_RenderCopyExF(renderer_, texture->texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(renderer_, texture->texture, &src, &dst);
    // Triangles carry their own colour; the texture's must not tint them.
    SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture, 255);
    if (plainCopy) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
}

void NodePainter::fillRect(const Rect& dest, const AffineTransform& m, SDL_Color color)
{
    Patch patch;
    patch.dest = dest;
    drawPatch(nullptr, patch, m, color);
}

void NodePainter::fillTargetColor(SDL_Color color)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, nullptr);
}

void NodePainter::drawPlaceholder(PooledTexture* texture, const Rect& dest, const AffineTransform& m,
                                  uint8_t opacity)
{
    // A loud box with the picture's name, so a screenshot shows what is missing.
    fillRect(dest, m, SDL_Color{220, 0, 180, uint8_t(opacity * 3 / 4)});
    // The border is a twentieth of the shorter side but at least one unit: a 100 by 40 box gets 2,
    // leaving an inner box of 96 by 36.
    float border = std::max(1.0f, std::min(dest.size.width, dest.size.height) * 0.05f);
    Rect inner(dest.getMinX() + border, dest.getMinY() + border, dest.size.width - 2 * border,
               dest.size.height - 2 * border);
    fillRect(inner, m, SDL_Color{60, 0, 50, uint8_t(opacity * 3 / 4)});
    if (texture->name.empty() || inner.size.width <= 0) return;
    const TextImage& name = text_.render(texture->name, "", 24, 0, 1);
    if (!name.texture || name.width <= 0) return;
    // The smaller ratio keeps the name's proportions and fits it inside both directions; short
    // names are enlarged as well.
    float fit = std::min(inner.size.width * 0.95f / name.width, inner.size.height * 0.95f / name.height);
    Size shown(name.width * fit, name.height * fit);
    PooledTexture image = asPooled(name);
    Patch patch;
    patch.source = Rect(0, 0, float(name.width), float(name.height));
    patch.dest = Rect(inner.getMidX() - shown.width / 2, inner.getMidY() - shown.height / 2, shown.width, shown.height);
    drawPatch(&image, patch, m, SDL_Color{255, 255, 255, opacity});
}

// ---- node kinds ----

void NodePainter::drawSprite(Sprite* sprite, const AffineTransform& m)
{
    Texture2D* texture = sprite->getTexture();
    if (!texture) return;
    PooledTexture* pooled = textures_.get(texture);
    Patch patch;
    patch.source = sprite->getTextureRect();
    patch.dest = spriteQuad(sprite);
    patch.rotated = sprite->isTextureRectRotated();
    patch.flipX = sprite->isFlipX();
    patch.flipY = sprite->isFlipY();
    uint8_t opacity = sprite->getDisplayedOpacity();
    // The pool entry can exist without a loaded picture. The placeholder then takes the sprite's
    // exact place, so the layout can still be judged.
    if (!pooled->texture) return drawPlaceholder(pooled, patch.dest, m, opacity);
    drawPatch(pooled, patch, m, colorOf(sprite->getDisplayedColor(), opacity));
}

void NodePainter::drawLayerColor(LayerColor* layer, const AffineTransform& m)
{
    const Size& size = layer->getContentSize();
    fillRect(Rect(0, 0, size.width, size.height), m, colorOf(layer->getDisplayedColor(), layer->getDisplayedOpacity()));
}

void NodePainter::drawLabel(Label* label, const AffineTransform& m)
{
    const Size& box = label->getDimensions();
    int align = int(label->getHorizontalAlignment());
    const TextImage& image = text_.render(label->getString(), label->getFontName(), label->getFontSize(),
                                          box.width, align);
    if (!image.texture) return;
    const Size& content = label->getContentSize();
    float w = float(image.width), h = float(image.height);
    // These tables are indexed by the enum values, so their order must match the alignment enums.
    // The share is the part of the spare space put before the text; top takes the full share
    // because y runs up.
    static const float hShare[] = {0.0f, 0.5f, 1.0f};  // Left, Center, Right
    static const float vShare[] = {1.0f, 0.5f, 0.0f};  // Top, Center, Bottom
    float x0 = (content.width - w) * hShare[align];
    float y0 = (content.height - h) * vShare[int(label->getVerticalAlignment())];
    Rect placed(x0, y0, w, h);
    // A fixed box shows only the text inside it.
    bool fixedBox = box.width > 0 || box.height > 0;
    Rect shown = fixedBox ? intersection(placed, Rect(0, 0, content.width, content.height)) : placed;
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    PooledTexture pooled = asPooled(image);
    Patch patch;
    // The source row is the distance from the text's top edge down to the visible top edge. With a
    // 30 high text at the bottom of a 20 high box, y0 is 0, the visible top is 20, and reading
    // starts at row 30 - 20 = 10.
    patch.source = Rect(shown.getMinX() - x0, (y0 + h) - shown.getMaxY(), shown.size.width, shown.size.height);
    patch.dest = shown;
    drawPatch(&pooled, patch, m, colorOf(label->getDisplayedColor(), label->getDisplayedOpacity()));
}

void NodePainter::drawScale9(Scale9Sprite* nine, const AffineTransform& m)
{
    SpriteFrame* frame = nine->getSpriteFrame();
    if (!frame || !frame->getTexture()) return;
    PooledTexture* pooled = textures_.get(frame->getTexture());
    const Size& size = nine->getContentSize();
    uint8_t opacity = nine->getDisplayedOpacity();
    if (!pooled->texture) return drawPlaceholder(pooled, Rect(0, 0, size.width, size.height), m, opacity);

    const Rect& rect = frame->getRect();
    Rect insets = nine->effectiveCapInsets();
    // Source cuts (picture space, top-left origin) and destination cuts
    // (node space, y up); borders shrink when the box is smaller than them.
    float left = insets.origin.x, top = insets.origin.y;
    float right = rect.size.width - left - insets.size.width;
    float bottom = rect.size.height - top - insets.size.height;
    // With borders of 10 and 10 in a box 12 wide, kx is 12 / 20 = 0.6, so both borders shrink to 6
    // and meet with no middle between them. Without this the borders would overlap.
    float kx = (left + right) > size.width && left + right > 0 ? size.width / (left + right) : 1;
    float ky = (top + bottom) > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1;
    float sx[4] = {0, left, rect.size.width - right, rect.size.width};
    float sy[4] = {0, top, rect.size.height - bottom, rect.size.height};
    float dx[4] = {0, left * kx, size.width - right * kx, size.width};
    // Runs from top to bottom like sy, so one row index serves both, although y grows upward here.
    // That is why a patch's lower edge is dy[row + 1] and its height dy[row] - dy[row + 1].
    float dy[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    SDL_Color color = colorOf(nine->getDisplayedColor(), opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Patch patch;
            patch.source = Rect(rect.origin.x + sx[col], rect.origin.y + sy[row], sx[col + 1] - sx[col],
                                sy[row + 1] - sy[row]);
            patch.dest = Rect(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            if (patch.source.size.width > 0 && patch.source.size.height > 0) drawPatch(pooled, patch, m, color);
        }
    }
}

void NodePainter::drawProgress(ProgressTimer* timer, const AffineTransform& m)
{
    Sprite* sprite = timer->getSprite();
    if (!sprite || !sprite->getTexture()) return;
    PooledTexture* pooled = textures_.get(sprite->getTexture());
    Patch mapping;
    mapping.source = sprite->getTextureRect();
    mapping.dest = spriteQuad(sprite);
    mapping.rotated = sprite->isTextureRectRotated();
    mapping.flipX = sprite->isFlipX();
    mapping.flipY = sprite->isFlipY();
    float fraction = timer->getPercentage() / 100.0f;
    std::vector<Point> polygon;
    if (timer->getType() == ProgressTimerType::Bar) {
        // Cutting the bar to the sprite's quad keeps the fill off trimmed margins, where there are
        // no picture pixels to show. With no overlap the polygon stays empty.
        Rect bar = intersection(timer->barRect(), mapping.dest);
        if (bar.size.width > 0 && bar.size.height > 0) polygon = rectPolygon(bar);
    } else {
        const Rect& box = mapping.dest;
        Point centre(box.getMinX() + box.size.width * timer->getMidpoint().x,
                     box.getMinY() + box.size.height * timer->getMidpoint().y);
        // A full turn uses the plain rectangle, with no seam where the start and end of the sweep
        // would meet.
        polygon = fraction >= 1 ? rectPolygon(box) : radialPolygon(box, centre, fraction, timer->isReverseDirection());
    }
    // The sprite is not painted as a node of its own here, so its own colour and opacity are
    // combined with the timer's displayed ones.
    SDL_Color color = modulate(colorOf(sprite->getColor(), sprite->getOpacity()), timer->getDisplayedColor(),
                               timer->getDisplayedOpacity());
    if (!pooled->texture) {
        // A missing picture shows the whole box whatever the percentage, but nothing while the
        // timer is empty.
        if (!polygon.empty()) drawPlaceholder(pooled, mapping.dest, m, color.a);
        return;
    }
    drawPolygon(pooled, polygon, mapping, m, color);
}

}  // namespace engine
