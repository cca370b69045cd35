#pragma once
/// Turns the three controls (hold left, hold right, hold jump) into impulses on the ball's
/// body. The HUD calls `MoveRight`/`MoveLeft` on press and again every physics step while
/// held, `Stop` on release, `Jump` on press and `StopJump` on release; tests and replays
/// call the same functions. A press counts for at least the next physics step, even when
/// its release comes before that step (a quick tap still jumps or nudges). Nothing clamps
/// the speed: the top speed comes from the impulse per step against the body's drag and
/// friction.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace game {

class Ball;
class IMoveBackConner;

class BallMove : public engine::Component {
 public:
  /// Horizontal impulse per physics step on the ground, N*s.
  float speed = 0.0f;
  /// Factor on that impulse while airborne.
  float percentInSky = 0.0f;
  /// Factor on the horizontal velocity when a jump starts.
  float percentJump = 0.0f;
  /// Vertical jump impulse for `percent` 1, N*s.
  float force = 0.0f;
  engine::Ref<engine::Rigidbody2D> rigi2D;
  bool IsMoving = false;
  bool IsJumping = false;
  /// Signed impulse of the last move control; kept after `Stop`.
  float curSpeed = 0.0f;
  /// What the last ground probe taken while moving found (null when airborne).
  engine::Ref<engine::GameObject> objButtom;
  engine::Ref<IMoveBackConner> moveBackConner;
  engine::Ref<Ball> ball;
  /// Seconds resting on the ground with no control held.
  float _isIdleTimer = 0.0f;
  /// From a jump impulse until the landing test sees the ball come down.
  bool isJumping = false;

  /// Resting this long turns the ball upright and idle, seconds.
  static constexpr float kIdleDelaySeconds = 0.5f;
  /// At or below this speed a grounded ball with no control held is stopped, m/s.
  static constexpr float kIdleSpeedLimit = 0.05f;
  /// Duration of the turn upright, seconds.
  static constexpr float kUprightSeconds = 0.1f;
  /// Spin of the ball per step while it pushes a carrier away from a wall, degrees.
  static constexpr float kCornerSpinDeg = 5.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void Init(Ball& owner);
  void MoveRight();
  void MoveLeft();
  void Stop();
  void Jump();
  void StopJump();
  /// A jump impulse of `force` × `percent`, from wherever the ball is.
  void JumpAddForce(float percent);
  /// An impulse on the body (knock-back).
  void AddForce(engine::Vec2 impulse);
  /// Releases the ball from a carrying platform.
  void SetNullPerent();

  engine::Vec2 CurVelocity() const;
  engine::Rigidbody2D* Rigi2D() const { return rigi2D.Get(); }
  bool IsRight() const { return curSpeed > 0.0f; }

 private:
  void RequestRun();
  bool HanderConner();
  void MoveObjConner();
  void JumpHander();
  bool ControlsFrozen() const;

  engine::TweenHandle m_uprightTween;
  // Pressed since the last physics step: the step acts on the press even if it was let go.
  bool m_moveTapped = false;
  bool m_jumpTapped = false;
};

}  // namespace game
