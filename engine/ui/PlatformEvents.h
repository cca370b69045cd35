#pragma once
/// The platform's event pump as a part of the frame: in `OnFrameBegin` it takes every
/// pending SDL event, hands it to the interface (`SetInterface`) and turns the platform's
/// notices into the engine's: focus lost and gained (`SendApplicationFocus`), the app going
/// to the background and back (`SendApplicationPause`), and a quit (window closed, app
/// terminating) into `quitRequested()`. Keys the app binds itself (fullscreen, overlay,
/// quit) come out of `keyDown`.
///
/// Make it before the interface system, so it joins the frame first and the interface
/// handles each event in the frame it arrived. Only with a window: headless runs have no
/// platform events.

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"

namespace engine {

class UiSystem;

class PlatformEvents : public EngineSystem {
 public:
  /// Joins `engine`'s frame.
  explicit PlatformEvents(Engine& engine);
  ~PlatformEvents() override;
  PlatformEvents(const PlatformEvents&) = delete;
  PlatformEvents& operator=(const PlatformEvents&) = delete;

  /// The interface that gets every event first (null: none).
  void SetInterface(UiSystem* ui) { m_ui = ui; }

  /// A key went down (repeats left out): its SDL key code, and whether a visible button
  /// answers it (the app then leaves the key alone).
  Signal<std::int32_t, bool> keyDown;

  /// The platform asked to quit, or `RequestQuit` was called; the app ends its loop.
  bool quitRequested() const { return m_quit; }
  void RequestQuit() { m_quit = true; }

  void OnFrameBegin() override;

 private:
  Engine& m_engine;
  UiSystem* m_ui = nullptr;
  bool m_quit = false;
};

}  // namespace engine
