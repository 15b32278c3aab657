// LayerColor is a layer filled with one colour and opacity, used for dimmed
// backgrounds and plain panels. Without a size it fills the window.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    const char* typeName() const override { return "LayerColor"; }
};

}  // namespace engine
