#pragma once
/// A gun turret: from its first frame it fires for as long as it runs. One shot: the fire
/// clip plays once; at its end a bullet (`prefBullet`) is made at `firePoint` under the
/// level's root and sent to `fireTarget`, and the idle clip loops; `timeNextTurn` seconds
/// later the gun's sound plays (when the player's sound is on) and the next shot starts.
/// Disabling the gun drops the pending shot; it does not start again by itself.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ball/AnimationController.h"

namespace game {

class BulletCS;

class GunCS : public engine::Component {
 public:
  /// The bullet's template.
  engine::TemplateRef prefBullet;
  /// Seconds from one shot to the next, more than 0.
  float timeNextTurn = 2.0f;
  /// Where bullets appear (the gun's own place when unset).
  engine::Ref<engine::Transform> firePoint;
  /// The point they fly to.
  engine::Ref<engine::Transform> fireTarget;
  /// The gun's figure.
  engine::Ref<AnimationController> anim;
  std::string Anim_Idel = "Idle";
  std::string Anim_Fire = "Fire";
  /// The gun's own sound, played before each shot after the first.
  engine::Ref<engine::AudioSource> audioSource;
  /// The last bullet fired (empty once it broke).
  engine::Ref<BulletCS> bullet;
  /// The pending next shot.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// One shot cycle (see above).
  void Fire();
  /// Bullets fired so far.
  int ShotCount() const { return m_shots; }

 private:
  void Shoot(int cycle);
  int m_cycle = 0;  // grows when the gun is disabled: a shot already under way is dropped
  int m_shots = 0;
};

}  // namespace game
