#include "Story/TaskLayer1.h"

#include "engine/scene/Scene.h"

engine::Scene* TaskLayer1::scene() { return sceneWith(create()); }

TaskLayer1* TaskLayer1::create()
{
    auto* layer = new TaskLayer1();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TaskLayer1::init() { return initWithBackground("R_kuang-hd.png"); }
