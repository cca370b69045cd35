/*
 * Cycles between Drop and Rise, each scheduling the other through the shared tween handle: Drop by
 * a delayed call, Rise by the completion of its move. The body type changes with the phase, so
 * physics brings the head down and the tween lifts it. FixedUpdate watches the fall for the
 * landing sound.
 */
#include "game/mechanisms/stamping.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void stamping::Fields(engine::FieldVisitor& f) {
  f("rg2DTop", rg2DTop);
  f("topPoint", topPoint);
  f("timeMoveTop", timeMoveTop);
  f("soundStamp", soundStamp);
}

void stamping::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::NotNegative(problems, "timeMoveTop", timeMoveTop, "seconds");
}

void stamping::Start() { Drop(); }

void stamping::OnDisable() { Extentions::KillTween(tween); }
void stamping::OnDestroy() { Extentions::KillTween(tween); }

void stamping::Drop() {
  engine::Rigidbody2D* head = rg2DTop.Get();
  if (head == nullptr) return;
  head->SetBodyType(engine::RigidbodyType2D::Dynamic);
  m_falling = true;
  m_fast = false;
  Extentions::KillTween(tween);
  // The delay counts from the start of the fall, not from the landing, so a longer fall leaves
  // less time at rest.
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), kDownSeconds, [this] { Rise(); }, true)
              .SetLink(gameObject());
}

void stamping::Rise() {
  engine::Rigidbody2D* head = rg2DTop.Get();
  const engine::Transform* top = topPoint.Get();
  if (head == nullptr) return;
  // Ends the watch, so that zeroing the speed below is not taken for a landing.
  m_falling = false;
  head->SetBodyType(engine::RigidbodyType2D::Kinematic);
  head->SetVelocity({0.0f, 0.0f});
  head->SetAngularVelocity(0.0f);
  if (top == nullptr) return;  // nowhere to rise to: the head stays down
  engine::Transform& t = head->transform();
  Extentions::KillTween(tween);
  tween = engine::Tweens::Move(t, {top->position().x, top->position().y, t.position().z}, timeMoveTop)
              .SetLink(gameObject())
              .OnComplete([this] { Drop(); });
}

void stamping::FixedUpdate() {
  if (!m_falling) return;
  const engine::Rigidbody2D* head = rg2DTop.Get();
  if (head == nullptr) return;
  const float vy = head->velocity().y;
  // Two thresholds keep small speed changes from counting: with `kSlamSpeed` 2 the head must pass
  // below -2 to arm the check, then come back above -1 to count as landed. At -1.5 nothing
  // changes, and a head that never exceeded 2 stays silent.
  if (vy < -kSlamSpeed) {
    m_fast = true;
  } else if (m_fast && vy > -0.5f * kSlamSpeed) {
    m_fast = false;
    m_falling = false;  // one slam per drop
    PlayClip(gameObject().engine(), soundStamp);
  }
}

}  // namespace game
