/*
 * Keeps one endless tween on the blade, started in Start and killed on disable or destroy; contact
 * with the ball is handled apart from it.
 */
#include "game/mechanisms/Sawblade.h"

#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void Sawblade::Fields(engine::FieldVisitor& f) {
  f("saw", saw);
  f("endPoint", endPoint);
  f("time", time);
}

void Sawblade::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "time", time, "seconds");
}

void Sawblade::Awake() {
  if (!saw) saw = &transform();
}

void Sawblade::Start() {
  engine::Transform* blade = saw.Get();
  const engine::Transform* end = endPoint.Get();
  if (blade == nullptr || end == nullptr || !(time > 0.0f)) return;  // a saw without a rail stands
  // The end is read once, so moving `endPoint` later does not shift the rail; the blade keeps its
  // own z.
  const engine::Vec3 to{end->position().x, end->position().y, blade->position().z};
  Extentions::KillTween(tween);
  // Each pass is one loop: with `time` 2, there and back takes 4 seconds.
  tween = engine::Tweens::Move(*blade, to, time)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Yoyo)
              .SetLink(gameObject());
}

void Sawblade::OnDisable() { Extentions::KillTween(tween); }
void Sawblade::OnDestroy() { Extentions::KillTween(tween); }

void Sawblade::CollisionBall(Ball& ball) { ball.GetAttack(1, true); }

}  // namespace game
