#pragma once
/// Drawing as step 7 of the frame: clear, the world through the main camera (every enabled
/// `Renderer2D`, sorted and batched), the screen layers (the interface canvas), the F3
/// overlay, a pending screenshot, present.
///
/// Only what changed is drawn (FrameDamage.h): a frame that looks like the last one drawn
/// is neither drawn nor presented, and a frame that changes a small part of the screen
/// draws only that part again. On a window the frame is then kept in a texture of the
/// screen's size (its back buffer is undefined after a present) and copied to the screen;
/// after a few frames in a row that change most of the screen (play) the texture goes and
/// frames draw straight to the screen. A frame with a screenshot pending is always shown,
/// and so is the first after the window system lost the window's pixels.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DebugFont.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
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
  DrawStats world;      ///< the world pass
  DrawStats screen;     ///< screen layers and overlay
  double drawMs = 0;    ///< CPU milliseconds from clear to present
  double frameMs = 0;   ///< smoothed real milliseconds per frame
  int renderers = 0;    ///< renderers asked to draw
  bool shown = false;   ///< the last frame was drawn or presented (false: it looked like the one before)
  PixelRect drawnRect;  ///< the pixels the last drawn frame drew (the whole screen, or what changed)
  std::uint64_t framesShown = 0;    ///< frames drawn or presented since the system was made
  std::uint64_t framesSkipped = 0;  ///< frames that changed nothing on screen, so were not drawn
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
  /// Draws the whole frame now, straight to the screen, without presenting it (tests read
  /// the pixels afterwards).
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
  /// Fills the world and screen lists and the look of this frame.
  void BuildFrame(int w, int h);
  /// Draws the lists into the current target, all of it or only `clip`; empties them.
  void DrawLists(const PixelRect* clip);
  /// The texture that keeps the frame, made for `w` x `h` when needed; null when the
  /// renderer cannot draw into textures.
  NativeTexture* FrameTexture(int w, int h);
  void DropFrameTexture();
  /// Copies the kept frame to the screen.
  void ShowFrameTexture();
  void FinishFrame(bool present, std::chrono::steady_clock::time_point start);
  void DrawOverlay(int w, int h);
  Engine& m_engine;
  Graphics& m_graphics;
  std::unique_ptr<SpriteCache> m_sprites;
  DebugFont m_debugFont;
  DrawList m_world;   // this frame's world, screen pixels
  DrawList m_screen;  // this frame's screen layers and overlay
  FrameLook m_look;
  FrameDamage m_damage;
  NativeTexture* m_frameTexture = nullptr;  // keeps the last frame on a window
  int m_frameW = 0, m_frameH = 0;
  bool m_frameKept = false;  // m_frameTexture holds the last frame drawn
  int m_wholeRun = 0;        // frames in a row drawn whole into the texture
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
