#pragma once
/// The ball's probes (what lies right under or beside it) and its contact dispatch: a solid
/// contact that begins calls the other object's `ICollisionBall`, a trigger entered calls
/// its `ITriggerBall`, both only while the ball is `Active` or `Protect`; the landing test
/// clears `BallMove::isJumping` when the first contact point lies below the ball.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/Extentions.h"

namespace game {

class Ball;

class BallCollider : public engine::Component {
 public:
  /// Length of every probe cast, metres.
  float distance = 0.02f;
  /// Names of the layers the probes hit (settings/physics.json); empty: every layer. The
  /// ball's own layer is always left out, so a probe never finds the ball itself. Read at
  /// the first probe.
  std::vector<std::string> layerMask;
  /// The ball's circle; its radius (without the object's scale) is the probe radius.
  engine::Ref<engine::CircleCollider2D> col2D;
  engine::Ref<Ball> ball;

  /// Widest angle between a probe's direction and the hit point for `ObjCollider`, degrees.
  static constexpr float kProbeMaxAngleDeg = 45.0f;
  /// The probes cast a circle this much smaller over this much more distance, metres: the
  /// same reach, but a ball resting in the floor by the solver's slop does not hit that
  /// floor at distance 0 first (which would hide the wall beside it from a side probe).
  static constexpr float kProbeSkinMeters = 0.02f;
  /// Thresholds of the landing test, degrees.
  static constexpr float kLandTopBottomDeg = 45.0f;
  static constexpr float kLandLeftRightDeg = 45.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Init(Ball& owner);

  /// The object touched on that side (hit point within 45 degrees of the side), or null.
  engine::GameObject* ObjCollider(Direct direct) const;
  /// The raw hit of the same cast, with no angle test (possibly empty).
  engine::RaycastHit2D RaycastHit2DCollider(Direct direct) const;
  /// True when a hit at `point` counts for `ObjCollider(direct)` of a ball centred at `center`.
  static bool WithinProbeAngle(Direct direct, engine::Vec2 center, engine::Vec2 point);

  /// The first T on the collider's object, else on its body's object.
  template <class T>
  static T* FindOn(const engine::Collider2D& c);

 private:
  engine::LayerMask Mask(const engine::PhysicsWorld& world) const;
  mutable const engine::PhysicsWorld* m_maskWorld = nullptr;  // the world m_mask was made in
  mutable engine::LayerMask m_mask = engine::kAllLayers;
};

template <class T>
T* BallCollider::FindOn(const engine::Collider2D& c) {
  if (T* t = c.gameObject().GetComponent<T>()) return t;
  if (const engine::Rigidbody2D* rb = c.attachedRigidbody())
    if (&rb->gameObject() != &c.gameObject()) return rb->gameObject().GetComponent<T>();
  return nullptr;
}

}  // namespace game
