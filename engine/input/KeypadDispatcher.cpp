/*
 * Keeps a list of layers without duplicates and passes a key to them from a retained snapshot, so
 * a handler may add or remove layers during the round.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"

namespace engine {

void KeypadDispatcher::addDelegate(Layer* layer)
{
    if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) {
        layers_.push_back(layer);
    }
}

void KeypadDispatcher::removeDelegate(Layer* layer)
{
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key)
{
    std::vector<Layer*> layers = layers_;
    for (Layer* layer : layers) layer->retain();
    for (Layer* layer : layers) {
        // A layer removed by an earlier handler gets no key, though the snapshot still holds it.
        if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) continue;
        if (key == KeypadKey::Back) {
            layer->keyBackClicked();
        } else {
            layer->keyMenuClicked();
        }
    }
    for (Layer* layer : layers) layer->release();
    return !layers.empty();
}

}  // namespace engine
