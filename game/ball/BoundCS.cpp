/*
 * Both ways into the zone end in `Block`, which sets the ball's status, shows and sounds the hit,
 * then leaves the heart loss and the checkpoint return to one delayed call kept in `tween`. That
 * status change also makes `OnTriggerStay2D` pass over the ball on later steps, so the delay is
 * not restarted while it lies in the zone.
 */
#include "game/ball/BoundCS.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallAnimation.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallSound.h"
#include "game/frame/Extentions.h"

namespace game {

void BoundCS::TriggerBall(Ball& ball) { Block(ball); }

// Testing on stay also catches a ball that turns `Active` when it is already inside.
void BoundCS::OnTriggerStay2D(engine::Collider2D& other) {
  Ball* ball = BallCollider::FindOn<Ball>(other);
  if (ball != nullptr && ball->status == Ball::BallStatus::Active) Block(*ball);
}

void BoundCS::OnDisable() { Extentions::KillTween(tween); }

void BoundCS::Block(Ball& ball) {
  const engine::Transform* parent = ball.transform().parent();
  if (parent != nullptr && parent->gameObject().GetComponent<IMakeBallParent>() != nullptr) return;
  ball.status = Ball::BallStatus::Block;
  if (BallAnimation* anim = ball.GetBallAnimation()) anim->SetAnim(0, anim->hit_Play, true);
  if (BallSound* s = ball.GetBallSound()) BallSound::PlaySound(gameObject().engine(), s->soundHit);
  // A repeated `Block` replaces the pending call, so hearts are not lost twice.
  Extentions::KillTween(tween);
  engine::Ref<Ball> target = &ball;
  engine::Engine* eng = &gameObject().engine();  // the call dies with this zone, and the zone with its engine
  tween = engine::Tweens::DelayedCall(
      *eng, kReviveDelaySeconds,
      [target, eng] {
        if (Ball* b = target.Get()) b->GetAttack(1, false);
        if (IBallLevel* level = eng->FindObjectOfType<IBallLevel>()) level->ComeBackCheckPoint();
      },
      true);
  tween.SetLink(gameObject());
}

}  // namespace game
