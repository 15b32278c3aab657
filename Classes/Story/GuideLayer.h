// GuideLayer plays a short built-in dialogue between the cat companion and
// the heroine over the screen it is added to, one line per tap, and pops
// the running scene after the last line. It claims every touch, so nothing
// under it reacts while it is shown. The opener calls create, then setType,
// then adds it.
//
// This is its least form (the script and one text box); the dialogue's own
// issue adds the portraits, the two speakers' boxes and the voices.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Label;
}  // namespace engine

// Which built-in script the dialogue plays.
enum GuideLayerType {
    GuideLayerTypeRate = 0,
    GuideLayerTypeSecond = 1,
};

class GuideLayer : public engine::Layer {
public:
    static GuideLayer* create();
    ~GuideLayer() override;
    bool init() override;
    const char* typeName() const override { return "GuideLayer"; }

    // Builds the type's script; no line is shown yet.
    void setType(GuideLayerType type);
    GuideLayerType getType() const { return type_; }
    // Shows the current line and moves on; false when no line is left.
    bool nextDialog();
    int getCurrentLine() const { return currentLine_; }
    engine::Array* getScript() const { return script_; }
    engine::Label* getText() const { return text_; }

    // Targeted at -129, swallowing every touch: the next line, or after the
    // last one a single pop of the running scene.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    GuideLayerType type_ = GuideLayerTypeRate;
    engine::Array* script_ = nullptr;  // retained
    engine::Label* text_ = nullptr;    // a child
    int currentLine_ = 0;
    bool leaving_ = false;
};
