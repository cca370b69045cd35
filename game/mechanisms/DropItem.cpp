/*
 * Turns a touch by the ball into a delayed change of body type. CollisionBall starts one delayed
 * call, held in tween, and that handle is both the guard against a second call and the means by
 * which disable, destroy and revive cancel it.
 */
#include "game/mechanisms/DropItem.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void DropItem::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::NotNegative(problems, "timeDelay", timeDelay, "seconds");
}

void DropItem::Awake() {
  rg2D = GetComponent<engine::Rigidbody2D>();
  EventDispatcher::AddListener(gameObject().engine(), this, &DropItem::SetUpReLife);
}

void DropItem::OnDisable() { Extentions::KillTween(tween); }

void DropItem::OnDestroy() {
  Extentions::KillTween(tween);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &DropItem::SetUpReLife);
}

void DropItem::CollisionBall(Ball&) {
  engine::Rigidbody2D* rb = rg2D.Get();
  if (rb == nullptr || rb->isDynamic()) return;
  // Later touches before the drop would only make it dynamic again: the first one decides.
  if (tween.IsPlaying()) return;
  // The delayed call holds a Ref instead of the raw pointer, so a body that is gone by then is
  // skipped.
  engine::Ref<engine::Rigidbody2D> body = rb;
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), timeDelay,
              [body] {
                if (engine::Rigidbody2D* b = body.Get()) b->SetBodyType(engine::RigidbodyType2D::Dynamic);
              },
              true)
              .SetLink(gameObject());
}

void DropItem::SetUpReLife(const EventStruct::ReLife&) { Extentions::KillTween(tween); }

}  // namespace game
