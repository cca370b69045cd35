#pragma once
/// The base of every enemy and boss: its hearts, its status, the push it gives the ball on
/// every contact, the stomp rule and the turn back at whatever it walks into. Bosses build
/// on the hooks below (creation, first frame, `CollisionBall`, collision enter, `Die`).
///
/// Contact with the ball (`CollisionBall`): seen from the enemy's centre, a ball within
/// `kStompTopBottomDeg` of straight up (inclusive) is a stomp: one heart off and the ball
/// bounces (`JumpAddForce(bounceBall)`); the last heart kills the enemy, with no push. Any
/// other side hurts the ball (`GetAttack(1, true)`). Then the ball is pushed away from that
/// side by `forceBall`. The ball reports one contact twice when it lands with jump held (the
/// landing and the jump's ground probe); a touch within `kContactGuardSteps` of the last
/// counts once.
///
/// On `PlayerLoser` every enemy turns `Happy` and stands still for good.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/frame/EventStruct.h"
#include "game/frame/Extentions.h"

namespace game {

class Ball;
class EnemyMove;

class EnemyBase : public engine::Component, public ICollisionBall {
 public:
  enum class EnemyStatus : std::int32_t {
    Hello = 0,         // before the first frame; bosses: waiting to start
    Normal = 1,        // patrolling
    TargetPlayer = 2,  // chasing the ball
    Block = 3,         // the bomb exploding after a side contact; bosses: stunned
    Attack = 4,        // bosses only
    Hit = 5,           // bosses only
    Die = 6,           // bosses only
    Happy = 7,         // the player lost the level: standing still for good
  };

  /// Thresholds of the stomp rule, degrees.
  static constexpr float kStompTopBottomDeg = 45.0f;
  static constexpr float kStompLeftRightDeg = 45.0f;
  /// Thresholds of the turn back at a contact, degrees.
  static constexpr float kTurnTopBottomDeg = 55.0f;
  static constexpr float kTurnLeftRightDeg = 35.0f;
  /// Physics steps within which a second touch of the ball counts as the same contact.
  static constexpr int kContactGuardSteps = 3;
  /// Push on the ball per contact, N*s (1 kg ball: m/s): a knock of about 2.3 units.
  static constexpr float kDefaultForceBall = 11.0f;
  /// Stomp bounce as a share of the ball's jump: a little higher than a jump.
  static constexpr float kDefaultBounceBall = 1.15f;

  /// Hearts at start.
  int heart = 1;
  /// The mover; may be absent (the enemy then stays where physics puts it).
  engine::Ref<EnemyMove> enemyMove;
  /// Impulse on the ball on every contact, N*s, away from the enemy.
  float forceBall = kDefaultForceBall;
  /// A stomp's bounce, as the `percent` of the ball's `JumpAddForce`.
  float bounceBall = kDefaultBounceBall;
  EnemyStatus status = EnemyStatus::Hello;
  /// Hearts left.
  int curHeart = 0;
  /// The enemy's own body (looked up when created).
  engine::Ref<engine::Rigidbody2D> rg2D;
  /// The running delayed call; killed when disabled or destroyed and on player loss.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  /// The creation hook: hearts, the mover's speed and owner, the body.
  void Awake() override;
  /// The first-frame hook: `Normal`.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CollisionBall(Ball& ball) override;
  /// The collision-enter hook: the turn back (`Normal`, `TargetPlayer` only).
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Removes the enemy: its object is deactivated (it keeps its status).
  virtual void Die();

  int Heart() const { return heart; }
  int CurHeat() const { return curHeart; }
  EnemyMove* GetEnemyMove() const { return enemyMove.Get(); }
  /// The ball of the level in play; the scene's ball when no level is loaded; else null.
  Ball* player() const;
  /// Walking or chasing: the statuses in which it moves by itself, turns and senses.
  bool IsRoaming() const { return status == EnemyStatus::Normal || status == EnemyStatus::TargetPlayer; }

  /// Side of the enemy the ball at `ballPosition` is on, by the stomp thresholds.
  Direct BallSide(engine::Vec2 ballPosition) const;
  /// Whether a contact at `point` turns a mover going at `curSpeed` back (the turning rule
  /// without the tags).
  bool TurnsBackAt(engine::Vec2 point, float curSpeed) const;

  void OnPlayerLoser(const EventStruct::PlayerLoser& e);

 protected:
  /// False when the ball touched within `kContactGuardSteps` (the same contact again).
  bool FreshContact();
  /// Pushes the ball away from `side` by `forceBall`.
  void PushBall(Ball& ball, Direct side) const;

 private:
  std::uint64_t m_lastContactStep = 0;
  bool m_touched = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyBase::EnemyStatus> {
  using S = game::EnemyBase::EnemyStatus;
  static constexpr std::array<std::pair<S, std::string_view>, 8> names{{{S::Hello, "Hello"},
                                                                        {S::Normal, "Normal"},
                                                                        {S::TargetPlayer, "TargetPlayer"},
                                                                        {S::Block, "Block"},
                                                                        {S::Attack, "Attack"},
                                                                        {S::Hit, "Hit"},
                                                                        {S::Die, "Die"},
                                                                        {S::Happy, "Happy"}}};
};
