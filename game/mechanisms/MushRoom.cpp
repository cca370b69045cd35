/*
 * Turns a collision into a bounce: the clip plays for whatever hit, then only a collider that
 * leads to a Ball gets the jump and sets off the cap's shake. The shake's handle is shared with
 * the disable and destroy hooks, which kill it.
 */
#include "game/mechanisms/MushRoom.h"

#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallMove.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MushRoom::Fields(engine::FieldVisitor& f) {
  f("mutiJump", mutiJump);
  f("soundBound", soundBound);
  f("tranfNam", tranfNam);
}

void MushRoom::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Finite(problems, "mutiJump", mutiJump);
}

void MushRoom::OnDisable() { Extentions::KillTween(tween); }
void MushRoom::OnDestroy() { Extentions::KillTween(tween); }

void MushRoom::OnCollisionEnter2D(const engine::Collision2D& collision) {
  PlayClip(gameObject().engine(), soundBound);
  Ball* ball = collision.collider ? BallCollider::FindOn<Ball>(*collision.collider) : nullptr;
  if (ball == nullptr) return;
  if (BallMove* move = ball->GetBallMove()) move->JumpAddForce(mutiJump);
  if (engine::Transform* cap = tranfNam.Get()) {
    Extentions::KillTween(tween);
    // A shake cut short may leave the cap off its scale; starting again from 1 keeps quick bounces
    // from adding up.
    cap->SetLocalScale({1.0f, 1.0f, 1.0f});
    tween = engine::Tweens::ShakeScale(*cap, kWobbleSeconds, {0.0f, 1.0f, 0.0f}, kWobbleVibrato,
                                       kWobbleRandomness, true);
  }
}

}  // namespace game
