#pragma once
/// The base of every boss's attack. The boss drives it through `BeforAttack()` (the turn at
/// a bound: get ready and jump) and `Attack(callback)` (a hard landing while attacking).
/// The default `BeforAttack` sets `Attack`, stands the boss upright in `kUprightSeconds`,
/// plays `anim_ATK_Start` once, then loops it and jumps; the default `Attack` does nothing.
/// `tween` holds the attack's pending tween or delayed call (the end of a stun); it is
/// killed on disable, on destroy and when a stomp hits the boss.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class BossBase;
class BossAnimBase;

class BossAttack : public engine::Component {
 public:
  /// Seconds the boss stands upright in before an attack.
  static constexpr float kUprightSeconds = 0.2f;

  /// Length of the stun after an attack, seconds.
  float timeBlock = 2.0f;
  /// The boss; set by the boss when it is created.
  engine::Ref<BossBase> boss;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void OnDisable() override { KillTween(); }
  void OnDestroy() override { KillTween(); }

  void Init(BossBase* b) { boss = b; }
  float TimeBlock() const { return timeBlock; }
  BossAnimBase* bossAnim() const;
  void KillTween();

  virtual void BeforAttack();
  /// `callback` may be empty; no boss passes one.
  virtual void Attack(std::function<void()> callback = {});

 protected:
  /// Tweens the boss's rotation to zero over `seconds`, then calls `then` (held in `tween`).
  void Upright(float seconds, std::function<void()> then);
};

}  // namespace game
