// One frame of a 500-node scene whose nodes all run actions: the scheduler
// and action tick, then a walk of the tree computing what a renderer needs
// (world transforms and displayed opacity). No drawing.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kLayers = 20;
constexpr int kSpritesPerLayer = 24;  // with the layers and the scene: 501 nodes

Scene* buildScene()
{
    Scene* scene = Scene::create();
    for (int l = 0; l < kLayers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int s = 0; s < kSpritesPerLayer; ++s) {
            Sprite* sprite = Sprite::create();
            sprite->setContentSize(Size(64, 64));
            sprite->setPosition(float(s * 50), float(l * 90));
            sprite->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(1, Point(20, 0)), MoveBy::create(1, Point(-20, 0)), nullptr)));
            sprite->runAction(RepeatForever::create(RotateBy::create(2, 360)));
            layer->addChild(sprite, s % 3);
        }
    }
    return scene;
}

float walk(Node* node)
{
    AffineTransform t = node->nodeToWorldTransform();
    float sum = t.tx + t.ty + node->getDisplayedOpacity();
    for (Ref* child : *node->getChildren()) sum += walk(static_cast<Node*>(child));
    return sum;
}

void BM_SceneFrame(benchmark::State& state)
{
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(buildScene());
    director->stepFrame(1.0f / 60);
    Scene* scene = director->getRunningScene();
    for (auto _ : state) {
        director->stepFrame(1.0f / 60);
        benchmark::DoNotOptimize(walk(scene));
    }
    director->reset();
}

}  // namespace

BENCHMARK(BM_SceneFrame);
