#pragma once

#include "platform/desktop/owned.hpp"

#include <SDL.h>
#include <stdexcept>
#include <string>

namespace vandrel {

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;
using Renderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;

[[noreturn]] inline void throw_sdl_error(const std::string& action) {
    throw std::runtime_error("cannot " + action + ": " + SDL_GetError());
}

// Passes on what SDL made, or throws its reason for making nothing.
template <class T>
T* checked(T* made, const std::string& action) {
    if (!made) throw_sdl_error(action);
    return made;
}

} // namespace vandrel
