#pragma once
/// The app's own side of the platform seam (engine/platform/Platform.h is the engine's).
/// The desktop needs nothing here. A page gets its hooks: the browser's safe area
/// (`env(safe-area-inset-*)`) on the canvas, the page hidden and shown as the application
/// paused and resumed (the save is written and copied to lasting storage then), a ready
/// line in the console once the home screen can be tapped, and the state the browser check
/// reads between frames (tools/web/browser-check).

#include <memory>

namespace engine {
class Engine;
class Graphics;
class UiSystem;
}  // namespace engine

namespace app {

/// What `StartPlatformApp` set up; it goes before the engine does.
class PlatformApp {
 public:
  virtual ~PlatformApp() = default;
  /// False while the next frame is held back: the browser check plays a level one frame at
  /// a time and touches the screen between them. Frames run freely unless it asks.
  virtual bool TakeFrame() { return true; }
};

/// Sets up the platform's hooks for the game running in `engine`; null when there are none.
std::unique_ptr<PlatformApp> StartPlatformApp(engine::Engine& engine, engine::UiSystem& ui,
                                              engine::Graphics& graphics);

}  // namespace app
