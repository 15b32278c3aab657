// NodePainter draws a node tree onto the renderer's current target. It
// walks the tree from outside: children in drawing order (negative z under
// the parent), each node with its full affine transform, its displayed
// opacity and colour. It knows how to draw sprites, colour layers, labels,
// nine-patch sprites and progress timers, clips scroll views and nodes that
// ask for it, and draws both scenes of a transition.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace engine {

class Label;
class LayerColor;
class Node;
class ProgressTimer;
class Scale9Sprite;
class Scene;
class Sprite;
class TextRenderer;
class TexturePool;
class TransitionScene;
struct PooledTexture;

class NodePainter {
public:
    NodePainter(SDL_Renderer* renderer, TexturePool& textures, TextRenderer& text)
        : renderer_(renderer), textures_(textures), text_(text) {}

    // Draws a scene (or a transition between two) onto a target of
    // `targetPixels`; `view` maps design points to target pixels.
    void paintScene(Scene* scene, const AffineTransform& view, const Size& targetPixels);
    // Draws a node and its subtree; `parent` maps the node's parent space to
    // target pixels.
    void paintTree(Node* node, const AffineTransform& parent);

    // The number of nodes drawn since the last call (for frame statistics).
    unsigned int takeDrawnCount();

private:
    void paintTransition(TransitionScene* transition, const AffineTransform& view, const Size& targetPixels);
    void paintSelf(Node* node, const AffineTransform& m);
    // Clips to a node-space rectangle; false when nothing of it is left.
    bool pushClip(const Rect& clip, const AffineTransform& m);
    void popClip();

    void drawSprite(Sprite* sprite, const AffineTransform& m);
    void drawLayerColor(LayerColor* layer, const AffineTransform& m);
    void drawLabel(Label* label, const AffineTransform& m);
    void drawScale9(Scale9Sprite* sprite, const AffineTransform& m);
    void drawProgress(ProgressTimer* timer, const AffineTransform& m);

    // Draws the texture's `source` rectangle (texture pixels, top-left
    // origin) onto `dest` (node space), flipped or turned as asked.
    struct Patch {
        Rect source;
        Rect dest;
        bool rotated = false;
        bool flipX = false;
        bool flipY = false;
    };
    void drawPatch(PooledTexture* texture, const Patch& patch, const AffineTransform& m, SDL_Color color);
    // drawPatch for a transform without rotation or shear.
    void copyPatch(PooledTexture* texture, const Patch& patch, const AffineTransform& m, SDL_Color color);
    // A polygon in node space, its texture coordinates taken from a
    // node-space rectangle mapped onto a texture rectangle.
    void drawPolygon(PooledTexture* texture, const std::vector<Point>& polygon, const Patch& mapping,
                     const AffineTransform& m, SDL_Color color);
    void drawPlaceholder(PooledTexture* texture, const Rect& dest, const AffineTransform& m, uint8_t opacity);
    void fillRect(const Rect& dest, const AffineTransform& m, SDL_Color color);
    void fillTargetColor(SDL_Color color);

    SDL_Renderer* renderer_;
    TexturePool& textures_;
    TextRenderer& text_;
    std::vector<SDL_Rect> clips_;  // the enclosing clip rectangles
    unsigned int drawn_ = 0;
};

}  // namespace engine
