#pragma once
/// The wrapper through which game code plays a skeletal figure: a named clip without
/// restarting a running loop, a call back at a clip's end, showing or hiding the figure,
/// and the flash of a protected ball.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/FigureRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class AnimationController : public engine::Component {
 public:
  /// The figure that draws this object (found on the same object or a child when unset).
  engine::Ref<engine::FigureRenderer> skeleton;
  /// The pending delayed call or flash.
  engine::TweenHandle tween;

  /// The flash: alpha goes to this value and back, one leg per `kFlashLegSeconds`.
  static constexpr float kFlashAlpha = 0.5f;
  static constexpr float kFlashLegSeconds = 0.2f;
  static constexpr int kFlashLegs = 10;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::FigureRenderer* Skeleton() const { return skeleton.Get(); }

  /// Activates or deactivates the figure's object.
  void TurnOn(bool On);
  /// Plays `animName` on `trackIndex`; returns its duration in seconds, or 0 (empty name,
  /// a loop already playing on track 0, no figure, unknown clip).
  float SetAnim(int trackIndex, const std::string& animName, bool loop);
  /// The same, then calls `callback` after the duration (real time); replaces any pending
  /// delayed call or flash.
  void SetAnim(int trackIndex, const std::string& animName, bool loop, std::function<void()> callback);
  /// Flashes the figure's alpha (always `kFlashLegs` legs, `loop` is kept for callers),
  /// then sets alpha 1 and calls back. Replaces any pending delayed call or flash.
  void FlashAnim(int loop, std::function<void()> callback);
};

}  // namespace game
