#pragma once
/// Runs every tween once a frame, after `Update` (scaled tweens on game time, the others on
/// real time). Finished and killed tweens are dropped at the end of the pass. One per
/// engine: `engine.Service<TweenManager>()`.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager final : public EngineService {
 public:
  TweenHandle Add(std::shared_ptr<Tween> tween);
  void Update(float scaledDelta, float unscaledDelta);
  /// The engine's step 4: `Update`.
  void Advance(float scaledDelta, float realDelta) override { Update(scaledDelta, realDelta); }
  /// Kills every tween without completing it.
  void OnEngineEnd() override { KillAll(false); }
  /// Kills every tween (completing each first when asked).
  void KillAll(bool complete);
  /// Tweens not yet finished or killed.
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Tween>> m_tweens;
};

}  // namespace engine
