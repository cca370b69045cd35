#pragma once
// SDL_ttf behind the font handles, for the interface's own sources and tests.

#include <SDL_ttf.h>

#include "engine/ui/FontLibrary.h"

namespace engine {

// The handle is SDL_ttf's own pointer under another name.
inline TTF_Font* ToTtf(NativeFont* f) { return reinterpret_cast<TTF_Font*>(f); }
inline NativeFont* ToNative(TTF_Font* f) { return reinterpret_cast<NativeFont*>(f); }

}  // namespace engine
