#pragma once
/// The bomb: a walking enemy that explodes instead of vanishing. Touched from a side (or at
/// all once its explosion is under way) it hurts the ball, recoils, turns `Block` and lights
/// its fuse; stomped to death it bounces the ball and lights the fuse while it walks on.
/// The fuse is `Anim_Attack`; when the clip ends the figure is hidden, the explosion area
/// `triggerBoom` opens (a ball inside it, or entering it, is hurt), the bang and `effectData`
/// are shown, and `kVanishDelay` seconds later the bomb is gone. A further side contact
/// during the fuse lights it again, so the explosion comes later. `soundFuse` plays with the
/// fuse.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/ball/BallInterfaces.h"
#include "game/enemies/EnemyNormal.h"
#include "game/objects/EffectData.h"

namespace game {

class EnemyBoom : public EnemyNormal, public ITriggerBall {
 public:
  /// Seconds from the bang to the bomb's removal.
  static constexpr float kVanishDelay = 0.2f;
  /// Force on the bomb, away from the ball, when the ball hits it from a side, newtons.
  static constexpr float kRecoilForce = 100.0f;

  /// The explosion effect.
  EffectData effectData;
  /// The fuse clip, played once.
  std::string Anim_Attack;
  /// Played when the fuse is lit (again) ("" none).
  std::string soundFuse;
  /// The explosion area: a circular trigger on the bomb, off until the bang.
  engine::Ref<engine::CircleCollider2D> triggerBoom;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void CollisionBall(Ball& ball) override;
  void TriggerBall(Ball& ball) override;

  /// Lights the fuse (again): the attack clip from its start, then the bang.
  void BoomDestroy();
  /// The explosion is under way (the area is open).
  bool Exploding() const;

 private:
  void Explode();
  void Recoil(Direct side);
};

}  // namespace game
