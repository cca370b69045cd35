/*
 * Captures a body's velocity on trigger entry and clears it through a delayed call that each new
 * entry restarts.
 */
#include "game/enemies/TrigerMeasureBefor.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void TrigerMeasureBefor::OnTriggerEnter2D(engine::Collider2D&) { Measure(); }

void TrigerMeasureBefor::Measure() {
  if (engine::Rigidbody2D* rb = rigi2D.Get()) Velocity = rb->velocity();
  // Without this, an earlier entry's reset could still fire and zero the newer value too soon.
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(gameObject().engine(), kHoldSeconds, [this] { Velocity = {}; });
  tween.SetLink(gameObject());
}

void TrigerMeasureBefor::OnDisable() { Extentions::KillTween(tween); }
void TrigerMeasureBefor::OnDestroy() { Extentions::KillTween(tween); }

}  // namespace game
