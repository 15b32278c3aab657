#include "Dressup/ClothespressMenuLayer.h"

#include "engine/scene/Scene.h"

engine::Scene* ClothespressMenuLayer::scene() { return sceneWith(create()); }

ClothespressMenuLayer* ClothespressMenuLayer::create()
{
    auto* layer = new ClothespressMenuLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ClothespressMenuLayer::init() { return initWithBackground("W_zhezhao-hd.png"); }
