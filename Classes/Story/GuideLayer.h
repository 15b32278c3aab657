// GuideLayer plays a short built-in dialogue between the cat companion and
// the heroine over the screen it is added to, one line per tap, with the
// speakers' portraits and a voice for each new speaker, and pops the
// running scene after the last line. It claims every touch, so nothing
// under it reacts while it is shown. The opener calls create, then setType,
// then adds it; the first tap shows the first line.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Array;
class Label;
class Scene;
class Sprite;
}  // namespace engine

// Which built-in script the dialogue plays.
enum GuideLayerType {
    GuideLayerTypeRate = 0,
    GuideLayerTypeSecond = 1,
};

class GuideLayer : public engine::Layer {
public:
    static GuideLayer* create();
    // A scene holding a dialogue with no script at z 1.
    static engine::Scene* scene();
    ~GuideLayer() override;
    bool init() override;
    const char* typeName() const override { return "GuideLayer"; }

    // Builds the type's script; no line is shown yet.
    void setType(GuideLayerType type);
    // Shows the current line and moves on; false when no line is left.
    bool nextDialog();
    // Portrait and voice of a line, by speaker key.
    void changExpression(const std::string& key, const std::string& expression);
    void playVoice(const std::string& key, const std::string& expression);
    // Adds the two rate-reward garments to the owned list.
    static void awardWithRate();

    // Targeted at -129, swallowing every touch: the next line, or after the
    // last one a single pop of the running scene.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Read access for callers and tests.
    GuideLayerType getType() const { return type_; }
    int getCurrentLine() const { return currentLine_; }
    engine::Array* getScript() const { return script_; }
    engine::Label* getHeroineText() const { return heroineText_; }
    engine::Label* getPartnerText() const { return partnerText_; }
    // The text box of the cat's lines (the partner text).
    engine::Label* getText() const { return partnerText_; }
    engine::Sprite* getHeroinePortrait() const { return heroinePortrait_; }
    engine::Sprite* getPartnerPortrait() const { return partnerPortrait_; }

private:
    engine::Label* speechLabel(float x, float y);

    // Script and progress.
    GuideLayerType type_ = GuideLayerTypeRate;
    engine::Array* script_ = nullptr;  // retained
    int currentLine_ = 0;
    bool leaving_ = false;
    // Portraits and texts (children).
    float portraitScale_ = 1;
    engine::Sprite* heroinePortrait_ = nullptr;
    engine::Sprite* partnerPortrait_ = nullptr;
    engine::Label* heroineText_ = nullptr;
    engine::Label* partnerText_ = nullptr;
    // The voices last played for each side.
    std::string lastHeroineVoice_;
    std::string lastPartnerVoice_;
};
