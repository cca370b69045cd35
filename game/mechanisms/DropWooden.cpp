/*
 * Runs a plank through three states: armed, blinking and falling. Arm sets the first, from Start
 * and on each revive; a ball landing on top sets IsDrop and starts the blink tween, whose
 * completion calls Fall. With no sprite or no blink legs the landing goes straight to Fall. IsDrop
 * stays set after the fall, so only Arm lets a landing count again.
 */
#include "game/mechanisms/DropWooden.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

namespace {
constexpr float kPlainSplitDeg = 45.0f;  // top/side split without a SupportAngle
}

void DropWooden::Fields(engine::FieldVisitor& f) {
  f("body", body);
  f("timeDrop", timeDrop);
  f("supperAngle", supperAngle);
  f("img", img);
  f("IsDrop", IsDrop);
}

void DropWooden::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::NotNegative(problems, "timeDrop", timeDrop, "seconds");
}

void DropWooden::Awake() {
  if (!body) body = GetComponent<engine::Rigidbody2D>();
  // For the object's whole life: a plank that fell out of sight must still hear the revive.
  EventDispatcher::AddListener(gameObject().engine(), this, &DropWooden::SetUpReLife);
}

// IsDrop is among the visited fields, but arming here clears whatever value it was given.
void DropWooden::Start() { Arm(); }

void DropWooden::OnDisable() { Extentions::KillTween(tween); }

void DropWooden::OnDestroy() {
  Extentions::KillTween(tween);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &DropWooden::SetUpReLife);
}

void DropWooden::Arm() {
  // Killed before the resets, so nothing the blink still does can undo them.
  Extentions::KillTween(tween);
  IsDrop = false;
  if (engine::SpriteRenderer* s = img.Get()) s->color = {1.0f, 1.0f, 1.0f, 1.0f};
  if (engine::Rigidbody2D* rb = body.Get()) rb->SetBodyType(engine::RigidbodyType2D::Static);
}

void DropWooden::SetUpReLife(const EventStruct::ReLife&) { Arm(); }

int DropWooden::BlinkLegs() const {
  // Written as a negated test so that NaN also gives 0 instead of reaching the cast to int.
  if (!(timeDrop > 0.0f)) return 0;
  // A hair over: 1.0 / 0.05 reads 19.999998 in floats.
  return static_cast<int>(std::floor(timeDrop / kBlinkLeg + 1e-4f));
}

void DropWooden::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The contact count is tested up front because GetContact(0) below needs at least one contact.
  if (IsDrop || collision.contactCount() == 0 || collision.collider == nullptr) return;
  const SupportAngle* split = supperAngle.Get();
  const float topBottom = split ? split->AngleTopBotton() : kPlainSplitDeg;
  const float leftRight = split ? split->AngleLeftRight() : kPlainSplitDeg;
  const Direct side = Extentions::GetDirectionCollider(transform().position().xy(),
                                                       collision.GetContact(0).point, topBottom, leftRight);
  if (side != Direct::Top || BallCollider::FindOn<Ball>(*collision.collider) == nullptr) return;
  IsDrop = true;
  Extentions::KillTween(tween);
  // A timeDrop of 1.0 gives 20 legs of 0.05 s; 0.03 gives 0 legs and an immediate fall.
  const int legs = BlinkLegs();
  engine::SpriteRenderer* s = img.Get();
  if (s == nullptr || legs == 0) {
    Fall();
    return;
  }
  engine::Ref<engine::SpriteRenderer> sprite = s;
  tween = engine::Tweens::To<engine::Color>(
              gameObject().engine(),
              [sprite] {
                return sprite ? sprite->color : engine::Color{1, 1, 1, 1};
              },
              [sprite](engine::Color c) {
                if (sprite) sprite->color = c;
              },
              engine::Color{1.0f, 1.0f, 1.0f, kBlinkAlpha}, kBlinkLeg)
              .SetLoops(legs, engine::LoopType::Yoyo)
              .SetLink(gameObject())
              .OnComplete([this] { Fall(); });
}

void DropWooden::Fall() {
  // Yoyo legs alternate dim and opaque, so an odd count such as 3 (timeDrop 0.15) ends at alpha
  // 0.4; this reset makes the plank fall opaque all the same.
  if (engine::SpriteRenderer* s = img.Get()) s->color = {1.0f, 1.0f, 1.0f, 1.0f};
  if (engine::Rigidbody2D* rb = body.Get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace game
