#pragma once
/// The drawing device: an SDL window with its accelerated renderer, or (headless) SDL's
/// software renderer drawing into an off-screen surface. Everything else in engine/render
/// draws through `renderer()` and never asks which back end runs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/NativeHandles.h"

namespace engine {

/// How to open the device. Defaults: a 1280 x 720 resizable landscape window with vsync.
struct GraphicsDef {
  int width = 1280;         ///< logical window width, screen points (headless: pixels)
  int height = 720;         ///< logical window height, screen points (headless: pixels)
  bool headless = false;    ///< software renderer into an off-screen surface, no window
  bool vsync = true;        ///< wait for the display's refresh when presenting
  bool fullscreen = false;  ///< start in desktop fullscreen
  std::string title = "Ball Quest";
};

class Graphics {
 public:
  /// Opens the device; null (with `error`) when SDL refuses.
  static std::unique_ptr<Graphics> Create(const GraphicsDef& def, std::string* error = nullptr);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  /// The device's renderer, for the drawing sources (RenderInternal.h turns it into SDL's).
  NativeRenderer* renderer() const;
  /// No window: the software renderer draws off screen.
  bool headless() const;
  /// Name SDL gives the renderer ("opengl", "software", ...).
  std::string rendererName() const;

  /// Drawable size in pixels (larger than the window on high-DPI screens).
  int pixelWidth() const;
  int pixelHeight() const;

  /// Resizes the off-screen surface (headless) or the window.
  void Resize(int width, int height);
  /// Switches desktop fullscreen on or off (F11). Headless: does nothing.
  void ToggleFullscreen();
  bool fullscreen() const { return m_fullscreen; }

  /// Shows the frame drawn since the last call (headless: finishes drawing).
  void Present();
  /// True once after the window system lost or resized the window's pixels (uncovered,
  /// resized, restored, shown): the next frame must be shown again even if it looks the same.
  /// Headless: never.
  bool TakeExposed();
  /// Whether what was drawn stays in place after `Present` until drawn over: the off-screen
  /// surface does; a window's back buffer does not (drawing keeps its frame in a texture).
  bool keepsFrame() const { return headless(); }

  /// Reads the pixels drawn so far this frame as 0xRRGGBBAA words, row by row from the top.
  /// Call before `Present` (a presented back buffer is undefined on most back ends).
  bool ReadPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const;
  /// Writes the pixels drawn so far this frame as an RGB PNG (fast compression, PngWriter.h).
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr) const;

 private:
  struct Sdl;  // the window, its renderer and (headless) the off-screen surface
  Graphics();
  std::unique_ptr<Sdl> m_sdl;
  bool m_fullscreen = false;
  bool m_ownsVideo = false;
};

/// 0xRRGGBBAA of the pixel at (x, y) in a buffer filled by `ReadPixels`.
inline std::uint32_t PixelAt(const std::vector<std::uint32_t>& rgba, int width, int x, int y) {
  return rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

}  // namespace engine
