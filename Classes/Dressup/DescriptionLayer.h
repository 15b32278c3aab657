// DescriptionLayer is the garment card: a modal board showing one garment
// over the screen that opened it. Any tap closes it; when it leaves the
// scene it tells its delegate, if one is set. The opener calls init, then
// displayFileName, optionally setDelegate, then adds the card to a node.
//
// This is the card's least form (the garment's icon, its description and
// the closing tap); the card's own issue adds its board and effects.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class String;
}

// Told when a card whose delegate is set leaves the scene.
class DescriptionDelegate {
public:
    virtual void descriptionBack() = 0;

protected:
    ~DescriptionDelegate() = default;
};

class DescriptionLayer : public engine::Layer {
public:
    static DescriptionLayer* create();
    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "DescriptionLayer"; }

    // Fills the card for one garment id.
    void displayFileName(engine::String* garmentId);
    void setDelegate(DescriptionDelegate* delegate) { delegate_ = delegate; }
    const std::string& getGarmentId() const { return garmentId_; }

    // Targeted, swallowing, ahead of the screens' menus.
    void registerWithTouchDispatcher() override;
    // Closes the card and claims the touch, wherever it lands.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    DescriptionDelegate* delegate_ = nullptr;  // not owned
    std::string garmentId_;
};
