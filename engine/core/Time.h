#pragma once
/// Frame and physics time as the game reads it. Owned by the `Engine`; read it through
/// `Engine::time()` (from a component: `gameObject().engine().time()`).

#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds of the current frame (0 while the time scale is 0). Inside a physics
  /// step it reads the fixed step instead.
  float deltaTime = 0.0f;
  /// Real seconds of the current frame, whatever the time scale.
  float unscaledDeltaTime = 0.0f;
  /// Length of one physics step, seconds.
  float fixedDeltaTime = 0.02f;
  /// Multiplies game time: 1 normal, 0 frozen (no physics steps, scaled tweens and waits stop).
  float timeScale = 1.0f;
  /// Holds on game time, whatever `timeScale` says: while above 0 the game is frozen as at a
  /// time scale of 0 (a full-screen ad in front of it, as a phone pauses the app). Each
  /// holder adds one and takes it back; `timeScale` itself is left alone.
  int holds = 0;
  /// The scale the frame really uses.
  float EffectiveScale() const { return holds > 0 ? 0.0f : timeScale; }
  /// Largest scaled time one frame may feed to physics, seconds (avoids a spiral of steps).
  float maximumDeltaTime = 0.1f;
  /// Scaled seconds since start.
  double time = 0.0;
  /// Real seconds since start.
  double unscaledTime = 0.0;
  /// Physics time: fixed steps taken times the fixed step.
  double fixedTime = 0.0;
  /// Scaled seconds by which physics lags `time`: inside a step, from that step's end to
  /// `time`; between steps, the time not yet stepped (0 to `fixedDeltaTime`). Physics uses it
  /// to tell at what game time a step ends.
  double physicsLag = 0.0;
  /// Frames run so far; the current frame's number while it runs (first frame is 1).
  std::uint64_t frameCount = 0;
  /// Physics steps taken so far.
  std::uint64_t fixedStepCount = 0;
  /// Frames per second the loop aims at (the headless loop's virtual frame length); a window
  /// runs at it while physics runs (`Engine::FrameRate`).
  int targetFrameRate = 60;
  /// Frames per second a window runs at while nothing is simulated (menus, a paused level):
  /// an interface's tweens look smooth enough at half the rate and cost half the drawing.
  /// The headless loop ignores it.
  int menuFrameRate = 30;
  /// True while physics steps and `FixedUpdate` run.
  bool inFixedStep = false;
};

}  // namespace engine
