#pragma once
// SDL behind the drawing types, for the engine's drawing sources (render, ui, level), the
// app's main, tests and benchmarks. No public header and nothing in game/ includes it.

#include <SDL_render.h>

#include "engine/core/Math.h"
#include "engine/render/NativeHandles.h"

namespace engine {

// The handles are SDL's own pointers under another name.
inline SDL_Texture* ToSdl(NativeTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
inline SDL_Renderer* ToSdl(NativeRenderer* r) { return reinterpret_cast<SDL_Renderer*>(r); }
inline NativeTexture* ToNative(SDL_Texture* t) { return reinterpret_cast<NativeTexture*>(t); }
inline NativeRenderer* ToNative(SDL_Renderer* r) { return reinterpret_cast<NativeRenderer*>(r); }
inline SDL_Surface* ToSdl(NativeSurface* s) { return reinterpret_cast<SDL_Surface*>(s); }
inline NativeSurface* ToNative(SDL_Surface* s) { return reinterpret_cast<NativeSurface*>(s); }

/// A colour as SDL's bytes (each channel clamped, rounded).
SDL_Color ToSdlColor(Color c);

}  // namespace engine
