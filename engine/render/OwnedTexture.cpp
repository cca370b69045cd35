#include "engine/render/OwnedTexture.h"

#include <unordered_set>

namespace engine {

namespace {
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

SDL_Texture* OwnedTexture::Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  Reset();
  if (renderer == nullptr || surface == nullptr) return nullptr;
  m_texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (m_texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
  m_renderer = renderer;
  return m_texture;
}

SDL_Texture* OwnedTexture::Get(SDL_Renderer* renderer) const {
  return renderer != nullptr && renderer == m_renderer ? m_texture : nullptr;
}

void OwnedTexture::Reset() {
  if (m_texture) SDL_DestroyTexture(m_texture);
  m_texture = nullptr;
  m_renderer = nullptr;
}

void OwnedTexture::ReleaseAll() {
  for (OwnedTexture* t : Holders()) t->Reset();
}

}  // namespace engine
