/*
 * Turns a contact with the ball into a delayed explosion. CollisionBall decides between harm and
 * stomp, BoomDestroy plays the fuse clip, and that clip's end callback runs Explode, which opens
 * the damage area and schedules deactivation. The enabled state of triggerBoom doubles as the
 * explosion flag that later contacts read.
 */
#include "game/enemies/EnemyBoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/objects/EffectPool.h"

namespace game {

void EnemyBoom::Fields(engine::FieldVisitor& f) {
  EnemyNormal::Fields(f);
  f("effectData", effectData);
  f("Anim_Attack", Anim_Attack);
  f("soundFuse", soundFuse);
  f("triggerBoom", triggerBoom);
}

void EnemyBoom::Awake() {
  EnemyNormal::Awake();
  // The area must start shut, because Exploding reads its enabled state and would otherwise treat
  // a first stomp as harmful.
  if (engine::CircleCollider2D* area = triggerBoom.Get()) area->SetEnabled(false);
}

bool EnemyBoom::Exploding() const {
  const engine::CircleCollider2D* area = triggerBoom.Get();
  return area != nullptr && area->enabled();
}

void EnemyBoom::Recoil(Direct side) {
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->AddForce(Extentions::GetVecterDirect(side) * -kRecoilForce);
}

void EnemyBoom::CollisionBall(Ball& ball) {
  if (!FreshContact()) return;
  const Direct side = BallSide(ball.transform().position().xy());
  if (side != Direct::Top || Exploding()) {
    ball.GetAttack(1, true);
    // Block is not a roaming status, so EnemyMove stops setting the horizontal velocity and the
    // recoil is not overwritten.
    status = EnemyStatus::Block;
    BoomDestroy();
    PushBall(ball, side);
    Recoil(side);
    return;
  }
  curHeart -= 1;
  if (curHeart <= 0) {
    BoomDestroy();
    if (BallMove* move = ball.GetBallMove()) move->JumpAddForce(bounceBall);
    return;
  }
  // Passes the count before this stomp: going from 2 hearts to 1 compares 1 with 2 and plays the
  // sound.
  SoundStomp(curHeart + 1);
  PushBall(ball, side);
  Recoil(side);
}

void EnemyBoom::TriggerBall(Ball& ball) { ball.GetAttack(1, true); }

void EnemyBoom::BoomDestroy() {
  HoldLook();
  PlayClip(gameObject().engine(), soundFuse);
  AnimationController* a = anim.Get();
  if (a == nullptr || Anim_Attack.empty()) {
    // No fuse to burn: the bang comes at once rather than never.
    Explode();
    return;
  }
  a->SetAnim(0, Anim_Attack, false, [this] { Explode(); });
}

void EnemyBoom::Explode() {
  if (AnimationController* a = anim.Get()) a->TurnOn(false);
  if (engine::CircleCollider2D* area = triggerBoom.Get()) area->SetEnabled(true);
  engine::Engine& engine = gameObject().engine();
  PlayClip(engine, soundDie);
  if (EffectPool* pool = EffectPool::Existing()) pool->ShowEffect(effectData, transform().position());
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(engine, kVanishDelay, [this] { gameObject().SetActive(false); });
  tween.SetLink(gameObject());
}

}  // namespace game
