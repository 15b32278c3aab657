// StatementLayer is the statement screen: one full-screen picture over the
// screen that opened it; any touch anywhere removes it and reaches nothing
// under it. The opener calls init, then setType, then adds it.
#pragma once

#include "engine/scene/Layer.h"

class StatementLayer : public engine::Layer {
public:
    static StatementLayer* create();
    // The layer with its touch handler on.
    bool init() override;
    const char* typeName() const override { return "StatementLayer"; }

    // Adds the statement picture: "tongyongkuang.png" when packaged, else
    // "statement.png".
    void setType();
    // Targeted, swallowing, ahead of the screens' menus.
    void registerWithTouchDispatcher() override;
    // Removes the statement and claims the touch.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
};
