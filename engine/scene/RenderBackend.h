// RenderBackend is what the render module implements so the scene graph can
// be drawn without the scene module knowing how: the director calls it each
// frame when one is installed; labels ask it for text sizes; render
// textures and textures hand it their drawing and freeing.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Scene;
class Texture2D;
enum class ImageFormat;

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Every backend alive, installed in the director or not: a texture that
    // goes tells them all, so none keeps a handle on a freed texture.
    static const std::vector<RenderBackend*>& liveBackends();

    // Draws the running scene (possibly a transition) to the window.
    virtual void drawScene(Scene* scene) = 0;
    // Draws the subtrees, in order, into the texture, cleared first when
    // asked.
    virtual void renderIntoTexture(Texture2D* target, const std::vector<Node*>& nodes,
                                   bool clear, const Color4B& clearColor) = 0;
    // Writes the texture's pixels to a full path; false on failure.
    virtual bool saveTexture(Texture2D* texture, const std::string& fullPath,
                             ImageFormat format) = 0;
    // The size of a label's text; `dimensions` as Label::setDimensions.
    virtual Size measureText(const std::string& text, const std::string& fontName,
                             float fontSize, const Size& dimensions) = 0;
    // A texture is going: free what the backend attached to it.
    virtual void textureReleased(Texture2D* texture) = 0;
};

}  // namespace engine
