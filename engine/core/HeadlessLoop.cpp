/*
 * Steps the engine with a fixed frame length derived from its target rate, 60 when none is set,
 * without sleeping.
 */
#include "engine/core/HeadlessLoop.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

double HeadlessLoop::FrameLength() const {
  const int fps = m_engine.time().targetFrameRate > 0 ? m_engine.time().targetFrameRate : 60;
  return 1.0 / fps;
}

void HeadlessLoop::RunFrames(std::uint64_t frames) {
  const double dt = FrameLength();
  for (std::uint64_t i = 0; i < frames; ++i) m_engine.Frame(dt);
}

void HeadlessLoop::RunSeconds(double seconds) {
  // Rounding keeps a quotient such as 29.9999 from losing a frame; 0.5 seconds at 60 gives 30.
  RunFrames(static_cast<std::uint64_t>(std::llround(seconds / FrameLength())));
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames) {
  const double dt = FrameLength();
  for (std::uint64_t i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    m_engine.Frame(dt);
  }
  // Catches a condition that the last frame made true.
  return done();
}

}  // namespace engine
