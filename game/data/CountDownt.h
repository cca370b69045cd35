#pragma once
/// A countdown towards a date-time: every update reports the whole seconds left (falling
/// by one each second, 0 at the end), then the finish callback runs. It follows real time,
/// so the pause page does not stop a timer that the wall clock keeps running.

#include <chrono>
#include <functional>

#include "engine/core/Component.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tween.h"

namespace game {

class CountDownt : public engine::Component {
 public:
  using Span = std::chrono::seconds;

  engine::DateTime timeTarget;
  std::function<void(Span)> actionUpdate;
  std::function<void()> actionFinish;
  engine::TweenHandle tween;

  /// True while the countdown runs.
  bool Runing() const { return tween.IsPlaying(); }
  /// Starts counting down to `timeTarget` (a past target finishes at the next tween pass).
  void Run(engine::DateTime target, std::function<void(Span)> update, std::function<void()> finish);
  /// Ends the countdown; with `ActionFinish` the finish callback runs once first.
  void Stop(bool ActionFinish);

  void OnDestroy() override;
};

}  // namespace game
