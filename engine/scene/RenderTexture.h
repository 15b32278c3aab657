// RenderTexture is an off-screen picture: nodes visited between begin (or
// beginWithClear) and end are drawn into it by the render backend, and it
// can be saved into the writable directory. Without a backend the drawing
// is skipped and saving fails with a log line.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

enum class ImageFormat { JPEG, PNG };

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    virtual bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Called by Node::visit between begin and end.
    void addVisitedNode(Node* node);
    // The texture currently begun, or null.
    static RenderTexture* current();

    // Saves into the writable directory under `fileName`.
    bool saveToFile(const std::string& fileName, ImageFormat format);
    Texture2D* getTexture() const;
    // The sprite showing the texture (a child of this node).
    Sprite* getSprite() const { return sprite_; }

    const char* typeName() const override { return "RenderTexture"; }

private:
    Sprite* sprite_ = nullptr;
    bool clear_ = false;
    Color4B clearColor_ = Color4B(0, 0, 0, 0);
    std::vector<Node*> visited_;  // retained between begin and end
};

}  // namespace engine
