// KeypadDispatcher hands the phone's back and menu keys to every running
// layer that has the keypad on, in the order they were added.
#pragma once

#include <vector>

namespace engine {

class Layer;

enum class KeypadKey { Back, Menu };

class KeypadDispatcher {
public:
    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    void removeAllDelegates() { layers_.clear(); }
    // False when no layer took the key.
    bool dispatchKeypad(KeypadKey key);

private:
    std::vector<Layer*> layers_;  // not retained: layers remove themselves at onExit
};

}  // namespace engine
