#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::Clock::duration FramePacer::WaitAfter(Clock::time_point now, int fps, bool displayPaced) {
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, fps)));
  if (displayPaced && fps >= 60) {
    m_slot = now;
    return Clock::duration::zero();
  }
  if (m_slot == Clock::time_point{}) m_slot = now;  // the first frame
  const Clock::time_point next = m_slot + period;
  if (now >= next) {
    // Late: start at once; a whole frame behind, the line starts again here.
    m_slot = now - next > period ? now : next;
    return Clock::duration::zero();
  }
  m_slot = next;
  return next - now;
}

}  // namespace engine
