/*
 * Owns the running tweens, steps them on the clock each one follows, and drops the ended ones
 * after the pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  TweenHandle h(tween);
  m_tweens.push_back(std::move(tween));
  return h;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  // Tweens made by callbacks during this pass start moving next frame.
  const std::size_t n = m_tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    // This refers to the tween, not the vector slot, so an Add from a callback may reallocate the
    // vector.
    Tween& t = *m_tweens[i];
    t.Advance(t.ignoresTimeScale() ? unscaledDelta : scaledDelta);
  }
  m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                [](const std::shared_ptr<Tween>& t) { return !t->isPlaying(); }),
                 m_tweens.end());
}

void TweenManager::KillAll(bool complete) {
  std::vector<std::shared_ptr<Tween>> all;
  // Emptying the member first means tweens added by completion callbacks land in the new list and
  // are not killed here.
  all.swap(m_tweens);
  for (auto& t : all) t->Kill(complete);
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      m_tweens.begin(), m_tweens.end(), [](const std::shared_ptr<Tween>& t) { return t->isPlaying(); }));
}

}  // namespace engine
