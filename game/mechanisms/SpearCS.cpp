/*
 * Alternates between two states held in `move`: while it is true, each physics step writes `dir`
 * as the velocity; a "Ground" trigger clears it and schedules the call that reverses `dir` and
 * sets it again.
 */
#include "game/mechanisms/SpearCS.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void SpearCS::Fields(engine::FieldVisitor& f) {
  f("dir", dir);
  f("rig", rig);
  f("delay", delay);
  f("move", move);
}

void SpearCS::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Finite(problems, "dir", dir);
  FieldChecks::NotNegative(problems, "delay", delay, "seconds");
}

void SpearCS::Awake() {
  if (!rig) rig = GetComponent<engine::Rigidbody2D>();
}

void SpearCS::OnDisable() { Extentions::KillTween(tween); }
void SpearCS::OnDestroy() { Extentions::KillTween(tween); }

void SpearCS::FixedUpdate() {
  if (!move) return;
  if (engine::Rigidbody2D* rb = rig.Get()) rb->SetVelocity(dir);
}

void SpearCS::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  if (engine::Rigidbody2D* rb = rig.Get()) rb->SetVelocity({0.0f, 0.0f});
  // Cleared so that the next FixedUpdate does not write `dir` over the zero velocity during the
  // wait.
  move = false;
  // One turn per stop: a second marker met while waiting does not turn it twice.
  Extentions::KillTween(tween);
  // With `dir` {2, 0} and `delay` 1, the shaft stands for a second and then runs at {-2, 0}.
  tween = engine::Tweens::DelayedCall(gameObject().engine(), delay, [this] {
            move = true;
            dir = dir * -1.0f;
          }).SetLink(gameObject());
}

}  // namespace game
