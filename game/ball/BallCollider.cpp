/*
 * Finds what lies beside the ball by casting a slightly shrunken circle, and passes physics
 * contacts on to the objects met. BallMove asks for the probes during its physics step, while the
 * collision callbacks arrive on their own and need the owner set by Init. Before Init the contacts
 * are ignored, though the probes already work.
 */
#include "game/ball/BallCollider.h"

#include <algorithm>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallEffect.h"
#include "game/ball/BallInterfaces.h"
#include "game/ball/BallMove.h"

namespace game {

void BallCollider::Fields(engine::FieldVisitor& f) {
  f("distance", distance);
  f("layerMask", layerMask);
}

void BallCollider::Awake() {
  if (!col2D) col2D = GetComponent<engine::CircleCollider2D>();
}

void BallCollider::Init(Ball& owner) { ball = &owner; }

engine::RaycastHit2D BallCollider::RaycastHit2DCollider(Direct direct) const {
  const engine::PhysicsWorld* world = gameObject().engine().GetSystem<engine::PhysicsWorld>();
  const engine::CircleCollider2D* circle = col2D.Get();
  if (world == nullptr || circle == nullptr) return {};
  const engine::Vec2 d = Extentions::GetVecterDirect(direct);
  const engine::Vec2 origin = transform().position().xy();
  const engine::LayerMask mask = Mask(*world);
  const float radius = circle->radius();
  // With radius 0.5 and distance 0.02, a circle of 0.48 travels 0.04, which still reaches 0.52
  // from the centre. The half-radius cap keeps a tiny ball's circle above zero: radius 0.03 gives
  // a skin of 0.015.
  const float skin = std::min(kProbeSkinMeters, radius * 0.5f);
  // Triggers (coins, zones) are not ground or walls.
  engine::RaycastHit2D hit = world->CircleCast(origin, radius - skin, d, distance + skin, mask, false);
  // Measured from the real surface again; a hit within the skin becomes 0 instead of negative.
  if (hit) hit.distance = std::max(0.0f, hit.distance - skin);
  return hit;
}

engine::LayerMask BallCollider::Mask(const engine::PhysicsWorld& world) const {
  // Layer names are resolved once per world, so later edits to layerMask go unnoticed while the
  // world stays the same.
  if (m_maskWorld != &world) {
    m_mask = layerMask.empty() ? engine::kAllLayers : world.GetMask(layerMask);
    m_maskWorld = &world;
  }
  // Removed on each call and not cached, so the ball still misses itself after changing layer.
  // Layer 3, for example, clears the bit worth 8.
  return m_mask & ~(engine::LayerMask{1} << gameObject().layer());
}

bool BallCollider::WithinProbeAngle(Direct direct, engine::Vec2 center, engine::Vec2 point) {
  const engine::Vec2 d = Extentions::GetVecterDirect(direct);
  // A direction of zero length has no angle to measure.
  if (d.LengthSquared() == 0.0f) return false;
  return Extentions::AngleBetween(d, point - center) <= kProbeMaxAngleDeg + Extentions::kAngleSlackDeg;
}

engine::GameObject* BallCollider::ObjCollider(Direct direct) const {
  const engine::RaycastHit2D hit = RaycastHit2DCollider(direct);
  if (!hit || hit.collider == nullptr) return nullptr;
  if (!WithinProbeAngle(direct, transform().position().xy(), hit.point)) return nullptr;
  return &hit.collider->gameObject();
}

void BallCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Ball* owner = ball.Get();
  if (owner == nullptr) return;
  if (owner->IsPlaying()) {
    engine::GameObject* other = collision.bodyObject();
    if (other != nullptr)
      if (ICollisionBall* target = other->GetComponent<ICollisionBall>()) target->CollisionBall(*owner);
  }
  // The callee may have destroyed the ball; check again before the landing test.
  owner = ball.Get();
  if (owner == nullptr || collision.contactCount() == 0) return;
  const engine::Vec2 point = collision.GetContact(0).point;
  const Direct side = Extentions::GetDirectionCollider(transform().position().xy(), point, kLandTopBottomDeg,
                                                       kLandLeftRightDeg);
  BallMove* move = owner->GetBallMove();
  // Judged in every status, so a ball that was hit or has won still ends its jump. The isJumping
  // check keeps a rolling ball from raising dust at each new piece of ground.
  if (side == Direct::Bottom && move != nullptr && move->isJumping) {
    move->isJumping = false;
    if (BallEffect* fx = owner->GetBallEffect()) fx->ShowJumpEffect(point);
  }
}

void BallCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  Ball* owner = ball.Get();
  if (owner == nullptr || !owner->IsPlaying()) return;
  if (ITriggerBall* target = other.gameObject().GetComponent<ITriggerBall>()) target->TriggerBall(*owner);
}

}  // namespace game
