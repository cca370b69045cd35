#include "engine/render/OwnedTexture.h"

#include <unordered_set>

#include "engine/render/RenderInternal.h"
#include "engine/render/TextureChanges.h"

namespace engine {

namespace {
// Every holder in the process: a holder knows its renderer, so one closing drawing system frees
// only its own textures, and holders of other engines are left alone.
std::unordered_set<OwnedTexture*>& Holders() {
  static std::unordered_set<OwnedTexture*> all;
  return all;
}
}  // namespace

OwnedTexture::OwnedTexture() { Holders().insert(this); }

OwnedTexture::~OwnedTexture() {
  Reset();
  Holders().erase(this);
}

NativeTexture* OwnedTexture::Upload(NativeRenderer* renderer, NativeSurface* surface) {
  Reset();
  if (renderer == nullptr || surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(ToSdl(renderer), ToSdl(surface));
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  NoteTextureChange();
  m_texture = ToNative(texture);
  m_renderer = renderer;
  return m_texture;
}

NativeTexture* OwnedTexture::Get(NativeRenderer* renderer) const {
  return renderer != nullptr && renderer == m_renderer ? m_texture : nullptr;
}

void OwnedTexture::Reset() {
  if (m_texture) {
    SDL_DestroyTexture(ToSdl(m_texture));
    NoteTextureChange();
  }
  m_texture = nullptr;
  m_renderer = nullptr;
}

void OwnedTexture::ReleaseAll(NativeRenderer* renderer) {
  for (OwnedTexture* t : Holders())
    if (t->m_renderer == renderer) t->Reset();
}

}  // namespace engine
