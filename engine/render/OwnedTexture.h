#pragma once
/// A texture a component rasterised itself (a label's text in the world), freed when its
/// holder goes or, sooner, when a drawing system closes: textures die with their renderer, so
/// the system frees them while the renderer still exists and a holder that outlives it never
/// touches a dead one. Holders make a new texture when they next draw.

#include "engine/render/NativeHandles.h"

namespace engine {

class OwnedTexture {
 public:
  OwnedTexture();
  ~OwnedTexture();
  OwnedTexture(const OwnedTexture&) = delete;
  OwnedTexture& operator=(const OwnedTexture&) = delete;

  /// Replaces the texture with a copy of `surface` made on `renderer`; null surface or
  /// renderer: none. Returns the new texture (null when it could not be made).
  NativeTexture* Upload(NativeRenderer* renderer, NativeSurface* surface);
  /// The texture when it was made on `renderer` and still exists, else null.
  NativeTexture* Get(NativeRenderer* renderer) const;
  void Reset();

  /// Frees every owned texture made on `renderer` (its drawing system is closing and the
  /// renderer still exists).
  static void ReleaseAll(NativeRenderer* renderer);

 private:
  NativeTexture* m_texture = nullptr;
  NativeRenderer* m_renderer = nullptr;
};

}  // namespace engine
