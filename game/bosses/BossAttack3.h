#pragma once
/// Boss 3's attack. `StartBeforAttack1`: `Hello` with the idle loop; 2 s later the walk
/// clip, then `Normal` with the walking sound looped. `BeforAttack` (the turn at a bound):
/// the walking sound stops, `Attack`, upright in 0.5 s, the summons (arms up, 1 s of shaking,
/// the slam), then `Attack()`: one creep from `enemyPref`, 1 unit from the boss on the
/// ball's side (kept inside the arena), `kCreepHeight` up, walking at `Speed`. The boss
/// stands in `Attack` until the creep dies (`GetShock`: `Block` for `timeBlock`, then
/// `StartBeforAttack1` again); a creep that is gone without dying counts as dead.

#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/bosses/BossAttack.h"

namespace game {

class AudioRecycle;
class Boss3;
class Boss3Creep;

class BossAttack3 : public BossAttack {
 public:
  /// Seconds the boss stands upright in before the summons.
  static constexpr float kUprightSeconds3 = 0.5f;
  /// Seconds the summons' shake lasts.
  static constexpr float kSummonSeconds = 1.0f;
  /// Where a creep appears: this far from the boss, world units, and at this height.
  static constexpr float kCreepOffset = 1.0f;
  static constexpr float kCreepHeight = 5.0f;
  /// A creep keeps this far inside the arena's edges, world units.
  static constexpr float kCreepMargin = 1.5f;

  /// A `Boss3Creep` template.
  engine::TemplateRef enemyPref{"templates/bosses/Boss3Creep.json"};
  /// The creep's walking speed, world units per second.
  float Speed = 2.0f;
  /// The walking sound's player (none without a sound manager).
  engine::Ref<AudioRecycle> soundNormal;
  /// The last creep made.
  engine::Ref<Boss3Creep> _creep;

  void Fields(engine::FieldVisitor& f) override;
  void Update() override;
  void OnDisable() override;

  void StartBeforAttack1();
  void BeforAttack() override;
  void Attack(std::function<void()> callback = {}) override;
  /// The creep died: the stun, then the start again.
  void GetShock();
  void StopWalkSound();

 private:
  Boss3* Boss() const;
  bool m_creepOut = false;  // a creep was made and has not died yet
};

}  // namespace game
