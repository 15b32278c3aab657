#include "Story/DiaryLayer.h"

#include "engine/scene/Scene.h"

engine::Scene* DiaryLayer::scene() { return sceneWith(create()); }

DiaryLayer* DiaryLayer::create()
{
    auto* layer = new DiaryLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DiaryLayer::init() { return initWithBackground("N_rijibeijing-hd.png"); }
