/*
 * Adds sight, sound and looks to the base enemy. Each Update compares the status with the previous
 * one to time the alert, then picks the clip and facing from status and curSpeed. A subclass that
 * plays its own clip can call HoldLook first, after which ShowLook leaves the figure alone.
 */
#include "game/enemies/EnemyNormal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FigureRenderer.h"
#include "game/audio/PlayClip.h"
#include "game/enemies/EnemyFinePlayer.h"
#include "game/enemies/EnemyMove.h"
#include "game/objects/EffectPool.h"

namespace game {

void EnemyNormal::Fields(engine::FieldVisitor& f) {
  EnemyBase::Fields(f);
  f("enemyFinePlayer", enemyFinePlayer);
  f("anim", anim);
  f("soundDie", soundDie);
  f("soundStomp", soundStomp);
  f("soundAlert", soundAlert);
  f("anim_Walk", anim_Walk);
  f("anim_Chase", anim_Chase);
  f("anim_Happy", anim_Happy);
}

void EnemyNormal::Awake() {
  EnemyBase::Awake();
  if (EnemyFinePlayer* eyes = enemyFinePlayer.Get()) eyes->enemy = this;
}

void EnemyNormal::Update() {
  SoundAlert();
  ShowLook();
}

void EnemyNormal::SoundAlert() {
  const bool chasing = status == EnemyStatus::TargetPlayer;
  // Only a change of state goes further, so the alert is judged once per chase, not once per
  // frame.
  if (chasing == m_chasing) return;
  m_chasing = chasing;
  const double now = gameObject().engine().time().time;
  if (!chasing) {
    m_walkingSince = now;
    return;
  }
  // A chase ending at 10.0 and resuming at 10.4 stays silent, as 0.4 is under 1; the far negative
  // initial value lets the first chase sound.
  if (now - m_walkingSince >= kAlertRestSeconds) PlayClip(gameObject().engine(), soundAlert);
}

void EnemyNormal::CollisionBall(Ball& ball) {
  // Read before the base call, which may take the heart that SoundStomp compares against.
  const int before = curHeart;
  EnemyBase::CollisionBall(ball);
  SoundStomp(before);
}

void EnemyNormal::SoundStomp(int heartsBefore) {
  if (curHeart < heartsBefore && curHeart > 0) PlayClip(gameObject().engine(), soundStomp);
}

void EnemyNormal::ShowLook() {
  AnimationController* a = anim.Get();
  if (m_lookHeld || a == nullptr) return;
  const std::string* clip = nullptr;
  switch (status) {
    case EnemyStatus::Normal:
      clip = &anim_Walk;
      break;
    case EnemyStatus::TargetPlayer:
      clip = &anim_Chase;
      break;
    case EnemyStatus::Happy:
      clip = &anim_Happy;
      break;
    default:
      break;
  }
  // A loop already playing is not restarted.
  if (clip != nullptr) a->SetAnim(0, *clip, true);
  const EnemyMove* move = enemyMove.Get();
  engine::FigureRenderer* fig = a->Skeleton();
  // At zero speed the last facing is kept.
  if (move != nullptr && fig != nullptr && move->curSpeed != 0.0f) fig->flipX = move->curSpeed < 0.0f;
}

void EnemyNormal::Die() {
  gameObject().SetActive(false);
  engine::Engine& engine = gameObject().engine();
  PlayClip(engine, soundDie);
  if (EffectPool* pool = EffectPool::Existing())
    pool->ShowEffect(EffectPool::EffectName::EnemyBomb, transform().position(), {0.0f, 1.0f});
}

}  // namespace game
