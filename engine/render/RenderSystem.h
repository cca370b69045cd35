#pragma once
/// Drawing as step 7 of the frame: clear, the world through the main camera (every enabled
/// `Renderer2D`, sorted and batched), the screen layers (the interface canvas), the F3
/// overlay, a pending screenshot, present.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DebugFont.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class Graphics;
class Renderer2D;

/// Something drawn in screen pixels after the world (the interface canvas).
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  /// Puts triangles into `list` in screen pixels (`width` x `height`); keys sort within
  /// the layer only.
  virtual void DrawScreen(DrawList& list, SpriteCache* sprites, int width, int height) = 0;
};

/// Counters of the last frame drawn.
struct FrameStats {
  DrawStats world;     ///< the world pass
  DrawStats screen;    ///< screen layers and overlay
  double drawMs = 0;   ///< CPU milliseconds from clear to present
  double frameMs = 0;  ///< smoothed real milliseconds per frame
  int renderers = 0;   ///< renderers asked to draw
};

class RenderSystem : public EngineSystem {
 public:
  /// Joins `engine`'s frame (`engine.GetSystem<RenderSystem>()` finds it; its `sprites()`
  /// are the art of that engine). `artCacheDir` empty: no disk cache for rasterised art.
  RenderSystem(Engine& engine, Graphics& graphics, std::filesystem::path artCacheDir = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void OnDraw() override;
  /// Draws the frame without presenting it (tests read the pixels afterwards).
  void DrawFrame();

  /// Writes the next drawn frame to `file` (PNG) before it is presented; `done` gets the
  /// result.
  void RequestScreenshot(std::filesystem::path file,
                         std::function<void(bool ok, const std::string& error)> done = {});
  /// Present after drawing (default on; tests switch it off to read pixels).
  void SetPresent(bool present) { m_present = present; }

  bool overlayVisible() const { return m_overlay; }
  void SetOverlayVisible(bool on) { m_overlay = on; }
  void ToggleOverlay() { m_overlay = !m_overlay; }

  void AddScreenLayer(ScreenLayer* layer);
  void RemoveScreenLayer(ScreenLayer* layer);

  const FrameStats& lastFrame() const { return m_stats; }
  SpriteCache& sprites() { return *m_sprites; }
  Graphics& graphics() { return m_graphics; }
  /// Text for debug drawing (the overlay, screen layers of tools); its strings are freed
  /// after each frame that did not draw them.
  DebugFont& debugFont() { return m_debugFont; }

 private:
  void DrawOverlay(int w, int h);
  Engine& m_engine;
  Graphics& m_graphics;
  std::unique_ptr<SpriteCache> m_sprites;
  DebugFont m_debugFont;
  DrawList m_list;
  std::vector<ScreenLayer*> m_layers;
  FrameStats m_stats;
  bool m_present = true;
  bool m_overlay = false;
  std::filesystem::path m_shotFile;
  std::function<void(bool, const std::string&)> m_shotDone;
  bool m_shotPending = false;
  std::vector<Renderer2D*> m_drawing;  // this frame's renderers (drawing may change the list)
};

}  // namespace engine
