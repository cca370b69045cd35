#pragma once
/// Text of the debug overlay and the level pictures: the platform's monospace face
/// (engine/platform/FontFiles.h; DejaVu Sans Mono on Debian) drawn by SDL2_ttf. Each string is drawn
/// once into a texture of its own, tinted by its vertex colours, kept while it is shown and
/// freed once a frame passes without it. With no such face installed nothing is drawn (one
/// log line): debug text never stops a frame.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Graphics;

class DebugFont {
 public:
  /// Draws with `graphics`' renderer (asked at every draw: a re-made renderer is followed).
  explicit DebugFont(Graphics& graphics);
  ~DebugFont();
  DebugFont(const DebugFont&) = delete;
  DebugFont& operator=(const DebugFont&) = delete;

  /// Draws `text` (UTF-8, one line) with its top-left at `pos`, screen pixels, in lines
  /// `lineHeight` pixels tall. Returns the width drawn, pixels (0 when nothing was drawn).
  float Draw(DrawList& list, SortKey key, std::string_view text, Vec2 pos, float lineHeight, Color color);
  /// The width `text` takes at `lineHeight`, pixels; 0 without a face.
  float Measure(std::string_view text, float lineHeight);
  /// Frees the textures of strings not drawn since the last call. Call once the list that
  /// drew them has been flushed.
  void EndFrame();
  /// Whether a face was found (opens it on first use).
  bool available();

 private:
  struct Sdl;  // SDL_ttf's fonts by size and the strings' textures
  Graphics& m_graphics;
  std::unique_ptr<Sdl> m_sdl;
};

}  // namespace engine
