#pragma once
/// Runs the engine's frames on a virtual clock, as fast as the machine allows: each frame
/// is 1 / targetFrameRate seconds long, whatever the real time. Tests, replays, benchmarks
/// and the no-display build use it.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class HeadlessLoop {
 public:
  explicit HeadlessLoop(Engine& engine) : m_engine(engine) {}

  /// Virtual seconds per frame.
  double FrameLength() const;
  /// Runs `frames` frames.
  void RunFrames(std::uint64_t frames);
  /// Runs frames until `seconds` of virtual real time have passed.
  void RunSeconds(double seconds);
  /// Runs frames until `done()` is true or `maxFrames` ran; returns whether `done()` held.
  bool RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames);

 private:
  Engine& m_engine;
};

}  // namespace engine
