#pragma once

#include <SDL.h>

#include <memory>

namespace varelon {

struct SdlDeleter {
    void operator()(SDL_Window* window) const {
        SDL_DestroyWindow(window);
    }

    void operator()(SDL_Renderer* renderer) const {
        SDL_DestroyRenderer(renderer);
    }

    void operator()(SDL_Texture* texture) const {
        SDL_DestroyTexture(texture);
    }

    void operator()(SDL_Surface* surface) const {
        SDL_FreeSurface(surface);
    }

    void operator()(char* text) const {
        SDL_free(text);
    }
};

/// Private to this folder, as is every header here but application.h.
template <class T>
using SdlOwned = std::unique_ptr<T, SdlDeleter>;

} // namespace varelon
