/*
 * Tweens the object towards `pointTarget` and, when a move completes, swaps the target and starts
 * again. `Awake` records the home end and `Start` the far one, so `Moving` relies on `Start`
 * having run. A contact from below uses the same swap and restart in mid-move. `Moving` kills the
 * running tween first, so at most one drives the object.
 */
#include "game/mechanisms/AutoMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/ball/SupportAngle.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

namespace {
constexpr float kDefaultSplitDeg = 45.0f;
}  // namespace

void AutoMove::Fields(engine::FieldVisitor& f) {
  f("endPoint", endPoint);
  f("speed", speed);
  f("easeType", easeType);
  f("spAngle", spAngle);
  f("MoveStart", MoveStart);
}

void AutoMove::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Positive(out, "speed", speed);
  engine::Ease ease;
  if (!engine::ParseEase(easeType, ease)) out.push_back({"easeType", "unknown ease \"" + easeType + "\""});
}

void AutoMove::Awake() {
  pointStart = transform().position();
  if (!engine::ParseEase(easeType, m_ease)) m_ease = engine::Ease::Linear;
}

void AutoMove::Start() {
  if (const engine::Transform* end = endPoint.Get()) pointTarget = end->position();
  if (MoveStart) Moving();
}

void AutoMove::OnDisable() { Extentions::KillTween(tween); }
void AutoMove::OnDestroy() { Extentions::KillTween(tween); }

void AutoMove::Moving() {
  Extentions::KillTween(tween);
  if (endPoint.Get() == nullptr) return;
  const engine::Vec3 from = transform().position();
  const float time = Extentions::GetTimeBySpeed(from.xy(), pointTarget.xy(), speed);
  tween = engine::Tweens::Move(transform(), {pointTarget.x, pointTarget.y, from.z}, time)
              .SetEase(m_ease)
              .SetLink(gameObject());
  // A move of no length would turn round every frame; a real one goes on for ever.
  if (time > 0.0f)
    tween.OnComplete([this] {
      // Swap first: `Moving` reads `pointTarget`, and the old one is where the object already
      // stands.
      makePointTargetBack();
      Moving();
    });
}

void AutoMove::makePointTargetBack() {
  const engine::Transform* end = endPoint.Get();
  if (end == nullptr) return;
  const engine::Vec3 endAt = end->position();
  // The comparison is with where the end point stands now: if the target was (5, 0) and the end
  // has since moved to (6, 0), the mover heads for (6, 0), not home.
  pointTarget = pointTarget == endAt ? pointStart : endAt;
}

void AutoMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (other == nullptr) return;
  const SupportAngle* sa = spAngle.Get();
  const float tb = sa ? sa->AngleTopBotton() : kDefaultSplitDeg;
  const float lr = sa ? sa->AngleLeftRight() : kDefaultSplitDeg;
  // Where they touch tells "below" even for terrain, whose object centre is only where its
  // outline was drawn from; without a point, the other object's centre.
  const engine::Vec2 at =
      collision.contactCount() > 0 ? collision.GetContact(0).point : other->transform().position().xy();
  const Direct side = Extentions::GetDirectionCollider(transform().position().xy(), at, tb, lr);
  if (side != Direct::Bottom) return;
  // The new tween starts from the current position, so a turn in mid-move is timed for the
  // distance to the new target.
  makePointTargetBack();
  Moving();
}

}  // namespace game
