// Points an SDL renderer at another target (a texture, or null for the
// window or headless surface) while it lives, then back at the one it had
// before, so nested drawing into textures never loses the outer target.
#pragma once

#include <SDL.h>

namespace engine {

class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer))
    {
        SDL_SetRenderTarget(renderer, target);
    }
    ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

}  // namespace engine
