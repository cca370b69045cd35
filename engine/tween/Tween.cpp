/*
 * Turns elapsed time into eased progress for Apply. Advance waits out the delay, calls Begin once,
 * then finds the current leg or finishes; Kill can take the same finishing path early.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

void Tween::Advance(double dt) {
  if (m_killed || m_complete) return;
  if (LinkLost()) {
    m_killed = true;
    return;
  }
  if (!m_begun) {
    m_delayPassed += dt;
    if (m_delayPassed + 1e-9 < delay) return;
    // Time beyond the delay is played: delay 0.5 after two steps of 0.3 leaves 0.1.
    dt = m_delayPassed - delay;
    m_begun = true;
    Begin();
    if (m_killed) return;
  }
  m_elapsed += dt;
  const bool finite = loops > 0;
  const double total = finite ? static_cast<double>(m_duration) * loops : 0.0;
  if (finite && m_elapsed + 1e-9 >= total) {
    m_elapsed = total;
    ApplyFinal();
    if (onUpdate) onUpdate();
    Finish();
    return;
  }
  if (m_duration <= 0.0f) {  // a zero-length endless loop: sit at the end value
    Apply(1.0f);
    if (onUpdate) onUpdate();
    return;
  }
  // With duration 2 and 5 seconds elapsed, leg is 2 and the fraction 0.5.
  const auto leg = static_cast<std::int64_t>(std::floor(m_elapsed / m_duration));
  ApplyAtLeg(leg, (m_elapsed - static_cast<double>(leg) * m_duration) / m_duration);
  if (onUpdate) onUpdate();
}

void Tween::ApplyAtLeg(std::int64_t leg, double fraction) {
  const auto t = static_cast<float>(fraction);
  const bool backwards = loopType == LoopType::Yoyo && (leg % 2) == 1;
  Apply(backwards ? Evaluate(ease, 1.0f - t) : Evaluate(ease, t));
}

void Tween::ApplyFinal() {
  // A Yoyo tween with 2 loops ends on leg 1, played backwards, so it finishes at its start value.
  const std::int64_t lastLeg = loops > 0 ? loops - 1 : 0;
  ApplyAtLeg(lastLeg, 1.0);
}

void Tween::Finish() {
  m_complete = true;
  if (onComplete) {
    auto cb = std::move(onComplete);  // runs once, even if it starts another tween
    onComplete = nullptr;
    cb();
  }
}

void Tween::Kill(bool complete) {
  if (m_killed) return;
  if (complete && !m_complete && !LinkLost()) {
    if (!m_begun) {
      m_begun = true;
      Begin();
    }
    ApplyFinal();
    Finish();
  }
  m_killed = true;
}

}  // namespace engine
