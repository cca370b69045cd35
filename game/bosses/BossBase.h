#pragma once
/// The base of every boss: an enemy with several hearts, an attack, a figure with the
/// boss's clip set and a sound set. One rule holds throughout the fight: a stomp (the ball
/// within 45 degrees of straight up from the boss's centre) hurts the boss only while it is
/// stunned (`Block`); any other side hurts the ball; every contact pushes the ball away.
///
/// Cycle: `Hello` until its first landing, 2 s later `Normal` (walks); at a "Bound" object it
/// turns and attacks (`Attack`); the attack ends in `Block` for the attack's `timeBlock`;
/// a stomp then costs a heart (`Hit`, then `Normal`), the last one `Die`: the death clip, the
/// object off, the coin rain and `EventBossDie`.
///
/// A landing (a contact from below) is hard when the trigger measured the boss falling
/// faster than `kHardLanding` (`kHardLandingOnBall` on the ball): the camera shakes, the
/// landing sound plays, "Ground" cracks under it, and an attack goes on (`Attack()`). A
/// landing after an attack jump that came in soft still ends the attack, so a boss is never
/// left standing in `Attack`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"
#include "game/play/IBoss.h"

namespace game {

class BossAttack;
class BossAnimBase;
class BossSound;
class SpawnerCoin;
class TrigerMeasureBefor;

class BossBase : public EnemyBase, public IBoss {
 public:
  /// Fall speed above which a landing is hard, m/s.
  static constexpr float kHardLanding = 8.0f;
  /// The same on the ball, m/s.
  static constexpr float kHardLandingOnBall = 0.6f;
  /// Seconds from a landing in `Hello` to `Normal`.
  static constexpr float kHelloSeconds = 2.0f;
  /// Seconds after a jump before a landing can end the attack (the take-off touches).
  static constexpr float kAirborneSeconds = 0.25f;

  /// The boss's picture in its heart bar (SVG).
  engine::AssetPath icon;
  engine::Ref<BossAttack> bossAttack;
  /// The trigger around the boss that measures its velocity just before a contact.
  engine::Ref<TrigerMeasureBefor> bossTriger;
  engine::Ref<BossAnimBase> bossAnim;
  /// The coin rain (found on the boss's object when unset).
  engine::Ref<SpawnerCoin> spawnerCoin;
  engine::Ref<BossSound> bossSound;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void CollisionBall(Ball& ball) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Shows the gloating loop once the player has lost.
  void Update() override;

  /// `Hello`, then `Normal` after `kHelloSeconds` (held in `tween`).
  virtual void StartBeforRun();
  /// A stomp during `Block`: a heart off and `BossChange`; `Die` at the last heart, else
  /// `Hit` with its clip, then `Normal`.
  virtual void OnHit();
  void Die() override;

  const engine::AssetPath& Icon() const { return icon; }
  BossAnimBase* BossAnim() const { return bossAnim.Get(); }
  BossSound* GetBossSound() const { return bossSound.Get(); }
  BossAttack* GetBossAttack() const { return bossAttack.Get(); }

  /// The mover's jump straight up (the walk's speed dropped), remembered so the next
  /// landing ends the attack.
  void JumpUp();
  /// Plays one of the boss's clips ("" nothing).
  void Sound(const std::string& clip);
  /// Freezes or releases the body's rotation.
  void FreezeRotation(bool frozen);
  /// Goes into `Block` for the attack's `timeBlock`: standing still, the shock sound and
  /// loop; then, if still in `Block`, `then` (`EnterNormal` when empty; held in the attack's
  /// `tween`).
  void EnterBlock(std::function<void()> then = {});
  /// The idle loop, rotation released, `Normal`.
  void EnterNormal();

  /// Whether `point` lies below the boss by the stomp thresholds.
  bool IsBottom(engine::Vec2 point) const;
  /// |measured fall| (zero without a trigger), m/s.
  float LandingSpeed() const;
  /// Shake, landing sound and (on "Ground") a crack between the first and last contact points.
  void HardLanding(const engine::Collision2D& collision);
  /// Whether the boss jumped and has been in the air long enough to land.
  bool LandsFromJump() const;
  /// The attack jump has landed: the next landing no longer ends it.
  void ForgetJump() { m_jumpedAt = -1.0; }

 protected:
  /// Clip of the player's loss.
  static constexpr const char* kHappyClip = "Happy";

  /// Where the hit clip ends (still in `Hit`): `EnterNormal`.
  virtual void AfterHit() { EnterNormal(); }
  /// A landing: the first contact point below the boss. Sets `hard` by the trigger's speed.
  bool Landing(const engine::Collision2D& collision, bool& hard) const;

  /// The turn at a "Bound" object while walking; true when it turned.
  bool TurnAtBound(const engine::Collision2D& collision);
  /// The ball touched the boss; the default stomp rule with `hurtOnTop` for statuses other
  /// than `Block` that hurt a stomping ball.
  void ContactBall(Ball& ball, bool hurtOnTopWhileNormal);

 private:
  double m_jumpedAt = -1.0;  // game time of the last attack jump; < 0 none pending
  bool m_happyShown = false;
};

}  // namespace game
