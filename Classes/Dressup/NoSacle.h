// NoSacle is the not-for-sale notice: a picture the wardrobe shop page adds
// over itself when the player taps a garment that coins cannot buy. It takes
// every touch while it is shown; a touch on the picture leaves it open, a
// touch anywhere else releases the shop's purchase lock and closes it. When
// it leaves the scene it tells its delegate, if one is set.
//
// Use: NoSacle::create(), setDelegate, then add it to the shop page.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// Told when a not-for-sale notice whose delegate is set leaves the scene.
class NoSacleDelegate {
public:
    virtual void nosaleBack() = 0;

protected:
    ~NoSacleDelegate() = default;
};

class NoSacle : public engine::Layer {
public:
    static NoSacle* create();
    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "NoSacle"; }

    void setDelegate(NoSacleDelegate* delegate) { delegate_ = delegate; }

    // Targeted at the paged screens' priority, swallowing every touch.
    void registerWithTouchDispatcher() override;
    // Claims every touch; one outside the picture closes the notice.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    // The picture's rectangle on the screen.
    engine::Rect pictureRect() const;

    // The picture; null once the notice has closed.
    engine::Sprite* picture_ = nullptr;
    // The picture's scales: the layout scales of the design frame.
    float sx_ = 1, sy_ = 1;
    NoSacleDelegate* delegate_ = nullptr;  // not owned
};
