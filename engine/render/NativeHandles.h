#pragma once
/// The drawing back end's own objects as the rest of the engine and the game hold them:
/// opaque pointers that only the engine's drawing sources turn back into SDL's types
/// (RenderInternal.h). Null means none.

namespace engine {

/// A texture of the drawing device (an SDL texture). Owned by whoever made it.
struct NativeTexture;
/// The drawing device's renderer (an SDL renderer). Owned by `Graphics`.
struct NativeRenderer;
/// Pixels in memory (an SDL surface), on their way to a texture. Owned by whoever made it.
struct NativeSurface;

}  // namespace engine
