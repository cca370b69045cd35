/*
 * Moves a bullet either to a point by tween or along a direction by body velocity, and breaks it
 * on arrival, timeout or contact. These endings all go through `DestroyBullet`, which `m_broken`
 * lets take effect once, and a later `FixedUpdate` turns the colliders off. `tween` holds the
 * current flight, timeout or break delay, so starting one kills the one before.
 */
#include "game/mechanisms/BulletCS.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void BulletCS::Fields(engine::FieldVisitor& f) {
  f("speed", speed);
  f("timeDestroy", timeDestroy);
  f("soundHit", soundHit);
  f("animBrocken", animBrocken);
  f("anim", anim);
}

void BulletCS::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "speed", speed, "units per second");
  FieldChecks::Positive(problems, "timeDestroy", timeDestroy, "seconds");
}

void BulletCS::Awake() {
  if (!rg) rg = GetComponent<engine::Rigidbody2D>();
}

void BulletCS::OnDisable() { Extentions::KillTween(tween); }
void BulletCS::OnDestroy() { Extentions::KillTween(tween); }

void BulletCS::FireTarget(engine::Vec3 target) {
  if (m_broken) return;
  Extentions::KillTween(tween);
  engine::Transform& t = transform();
  const engine::Vec3 from = t.position();
  const float seconds = Extentions::GetTimeBySpeed(from.xy(), target.xy(), speed);
  tween = engine::Tweens::Move(t, {target.x, target.y, from.z}, seconds)
              .SetEase(engine::Ease::Linear)
              .SetLink(gameObject())
              .OnComplete([this] { DestroyBullet(); });
}

void BulletCS::FireDirection(engine::Vec2 d) {
  if (m_broken) return;
  direction = d;
  // `d` is not normalised, so its length scales the speed: (0, 2) at `speed` 3 flies at 6 units
  // per second.
  if (engine::Rigidbody2D* body = rg.Get()) body->SetVelocity(d * speed);
  // atan2 measures from +x, so 90 is taken off: (1, 0) gives -90, which turns up-pointing art to
  // the right. A zero `d` has no angle and keeps the rotation.
  if (d.LengthSquared() > 0.0f) {
    // Up along d: the art points up.
    const float deg = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    transform().SetEulerAngles({0.0f, 0.0f, deg});
  }
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(gameObject().engine(), timeDestroy, [this] {
            DestroyBullet();
          }).SetLink(gameObject());
}

void BulletCS::OnCollisionEnter2D(const engine::Collision2D&) {
  Extentions::KillTween(tween);
  DestroyBullet();
}

// Tests `m_hurt` rather than `m_broken`: when the bullet's own hook has broken it first, the ball
// must still take its hit in that step.
void BulletCS::CollisionBall(Ball& ball) {
  // The ball's hook and the bullet's own may both report the contact, in either order.
  if (m_hurt || m_collidersOff) return;
  m_hurt = true;
  ball.GetAttack(1, true);
  Extentions::KillTween(tween);
  PlayClip(gameObject().engine(), soundHit);
  DestroyBullet();
}

void BulletCS::DestroyBullet() {
  if (m_broken) return;
  m_broken = true;
  Extentions::KillTween(tween);
  if (engine::Rigidbody2D* body = rg.Get()) body->SetVelocity({0.0f, 0.0f});
  engine::Engine& e = gameObject().engine();
  engine::FigureRenderer* fig = anim.Get();
  // With no break animation to play, the object goes at once; otherwise it stays for
  // `kBreakSeconds` so the animation can be seen.
  if (fig == nullptr || fig->skeleton() == nullptr || animBrocken.empty()) {
    e.Destroy(&gameObject());
    return;
  }
  fig->SetAnimation(0, animBrocken, false);
  engine::GameObject* self = &gameObject();
  tween =
      engine::Tweens::DelayedCall(e, kBreakSeconds, [self, &e] { e.Destroy(self); }).SetLink(gameObject());
}

void BulletCS::FixedUpdate() {
  // After every hook of the breaking step has been heard: a broken bullet touches nothing.
  if (!m_broken || m_collidersOff) return;
  m_collidersOff = true;
  std::vector<engine::Collider2D*> colliders;
  gameObject().GetComponents(colliders);
  for (engine::Collider2D* c : colliders) c->SetEnabled(false);
}

}  // namespace game
