/*
 * Turns strings into cached textures and submits each as one tinted quad. Draw looks up a label by
 * text and pixel size, renders it on a miss and marks it used; EndFrame frees the labels left
 * unmarked and clears the marks for the next frame. Fonts are opened on demand, one per pixel
 * size, and stay open until the destructor. The draw list keeps bare texture pointers, so EndFrame
 * must come after the flush.
 */
#include "engine/render/DebugFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/TextureChanges.h"

namespace engine {

namespace {

// The file of the platform's monospace face, "" when it has none.
std::string FindMonospaceFile() {
  const auto found = platform::FindMonospaceFont();
  return found ? found->path : std::string();
}

struct Label {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool used = true;
};

}  // namespace

struct DebugFont::Sdl {
  bool looked = false;
  std::string file;
  std::map<int, TTF_Font*> fonts;  // by pixel size
  std::map<std::pair<std::string, int>, Label> labels;
  SDL_Renderer* renderer = nullptr;  // the one the labels' textures belong to

  TTF_Font* Font(int px) {
    // The search runs once, whatever its result. After a failure `file` stays empty, so later
    // calls return null without logging again.
    if (!looked) {
      looked = true;
      if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning(std::string("Debug text: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
      }
      file = FindMonospaceFile();
      if (file.empty()) Log::Warning("Debug text: no monospace font installed; the overlay shows no text");
    }
    if (file.empty()) return nullptr;
    auto it = fonts.find(px);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) Log::Warning("Debug text: cannot open " + file + ": " + TTF_GetError());
    // A failed open is stored as null too, so each size is tried and reported once.
    return fonts.emplace(px, f).first->second;
  }

  // Pass false when the renderer that owned the textures is gone: they went with it, and
  // destroying them again would use dead pointers.
  void DropLabels(bool destroy) {
    if (destroy)
      for (auto& [key, label] : labels)
        if (label.texture) {
          SDL_DestroyTexture(label.texture);
          NoteTextureChange();
        }
    labels.clear();
  }
};

DebugFont::DebugFont(Graphics& graphics) : m_graphics(graphics), m_sdl(std::make_unique<Sdl>()) {}

DebugFont::~DebugFont() {
  // The textures are destroyed only if their renderer is still the current one.
  m_sdl->DropLabels(m_sdl->renderer == ToSdl(m_graphics.renderer()));
  // Closing a font after SDL_ttf has shut down is invalid, so the fonts are then left alone.
  if (TTF_WasInit())
    for (auto& [px, font] : m_sdl->fonts)
      if (font) TTF_CloseFont(font);
}

bool DebugFont::available() { return m_sdl->Font(12) != nullptr; }

namespace {
// Glyph size for a line height: the face's line skip is about 1.17 of its size.
int PixelSize(float lineHeight) { return std::max(6, static_cast<int>(std::lround(lineHeight * 0.85f))); }
}  // namespace

float DebugFont::Measure(std::string_view text, float lineHeight) {
  TTF_Font* f = m_sdl->Font(PixelSize(lineHeight));
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float DebugFont::Draw(DrawList& list, SortKey key, std::string_view text, Vec2 pos, float lineHeight,
                      Color color) {
  SDL_Renderer* renderer = ToSdl(m_graphics.renderer());
  // A renderer made anew took the old one's textures with it.
  if (renderer != m_sdl->renderer) {
    m_sdl->DropLabels(false);
    m_sdl->renderer = renderer;
  }
  const int px = PixelSize(lineHeight);
  TTF_Font* f = renderer && !text.empty() ? m_sdl->Font(px) : nullptr;
  if (!f) return 0;
  // The pixel size is part of the key, so line heights that round to the same size share a
  // texture. A failed render stays cached with a null texture and is not retried while the string
  // keeps being drawn.
  auto [it, made] = m_sdl->labels.try_emplace({std::string(text), px});
  Label& label = it->second;
  label.used = true;
  if (made) {
    // White glyphs: the vertex colour tints them.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, it->first.first.c_str(), SDL_Color{255, 255, 255, 255})) {
      label.texture = SDL_CreateTextureFromSurface(renderer, s);
      label.w = s->w;
      label.h = s->h;
      SDL_FreeSurface(s);
      if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
      NoteTextureChange();
    }
  }
  if (!label.texture) return 0;
  const float w = static_cast<float>(label.w), h = static_cast<float>(label.h);
  // Centres the glyphs in the line and rounds to whole pixels, which keeps the texture from being
  // blurred by filtering.
  const float top = std::round(pos.y + (lineHeight - h) * 0.5f), left = std::round(pos.x);
  list.Begin(key, ToNative(label.texture));
  list.Quad(MakeVertex({left, top}, color, 0, 0), MakeVertex({left + w, top}, color, 1, 0),
            MakeVertex({left + w, top + h}, color, 1, 1), MakeVertex({left, top + h}, color, 0, 1));
  return w;
}

// A label drawn this frame survives with its mark cleared; if no Draw sets the mark again before
// the next call, that call frees it.
void DebugFont::EndFrame() {
  for (auto it = m_sdl->labels.begin(); it != m_sdl->labels.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        NoteTextureChange();
      }
      it = m_sdl->labels.erase(it);
    }
  }
}

}  // namespace engine
