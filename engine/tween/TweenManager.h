#pragma once
/// Runs every tween once a frame, after `Update` (scaled tweens on game time, the others on
/// real time). Finished and killed tweens are dropped at the end of the pass.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  TweenHandle Add(std::shared_ptr<Tween> tween);
  void Update(float scaledDelta, float unscaledDelta);
  /// Kills every tween (completing each first when asked).
  void KillAll(bool complete);
  /// Tweens not yet finished or killed.
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Tween>> m_tweens;
};

}  // namespace engine
