#pragma once
/// A bullet. Sent to a point (`FireTarget`) it flies there in a straight line at `speed`
/// and breaks on arrival; sent along a direction (`FireDirection`) it flies at that
/// velocity and breaks after `timeDestroy` seconds. It breaks on its first contact with
/// anything, and a contact with the ball hurts the ball once. Breaking happens once, however
/// many hooks report the contact: with a figure it plays `animBrocken` and is destroyed
/// 0.2 s later, without one it is destroyed at once. Bullets live under the level's root
/// and on the `Bullet` layer, which does not meet the `Enemy` layer of their shooters.
/// Guns (`GunCS`) and bosses fire this component.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureRenderer.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class BulletCS : public engine::Component, public ICollisionBall {
 public:
  /// Seconds from breaking to being destroyed when a figure plays the break.
  static constexpr float kBreakSeconds = 0.2f;

  /// World units per second, more than 0.
  float speed = 5.0f;
  /// Lifetime when fired along a direction, seconds, more than 0.
  float timeDestroy = 3.0f;
  /// Clip played when the bullet hits the ball.
  std::string soundHit;
  /// The figure's break clip.
  std::string animBrocken = "Break";
  /// The bullet's figure; may be absent.
  engine::Ref<engine::FigureRenderer> anim;
  /// The bullet's own (kinematic) body, found on the object when the bullet is made.
  engine::Ref<engine::Rigidbody2D> rg;
  /// The last firing direction.
  engine::Vec2 direction{};
  /// The flight, the lifetime call, or the wait before the destroy.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Flies in a straight line to `target` (its x and y) at `speed`, and breaks there.
  void FireTarget(engine::Vec3 target);
  /// Flies at `d` × `speed` (d is not normalised), its up axis along d, and breaks after
  /// `timeDestroy` seconds.
  void FireDirection(engine::Vec2 d);
  /// The ball touched the bullet: one heart (once per bullet), the hit sound, and it breaks.
  void CollisionBall(Ball& ball) override;
  /// Breaks the bullet; later calls do nothing.
  void DestroyBullet();

  bool IsBroken() const { return m_broken; }

 private:
  bool m_broken = false;
  bool m_hurt = false;
  bool m_collidersOff = false;
};

}  // namespace game
