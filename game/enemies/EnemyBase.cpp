/*
 * Runs an enemy's contacts and its reaction to the player's loss. For a ball contact,
 * `CollisionBall` lets `FreshContact` filter out repeats, then `BallSide` decides whether the
 * enemy loses a heart or the ball is hurt, and `PushBall` shoves the ball away unless the enemy
 * has died. Other collisions can only turn the linked `EnemyMove` back. `Awake` gives that
 * component its starting speed and a pointer to this enemy, and the loss event is heard from
 * `OnEnable` until `OnDisable`.
 */
#include "game/enemies/EnemyBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/enemies/EnemyMove.h"
#include "game/frame/EventDispatcher.h"
#include "game/play/GameManager.h"
#include "game/play/Map.h"

namespace game {

void EnemyBase::Fields(engine::FieldVisitor& f) {
  f("heart", heart);
  f("enemyMove", enemyMove);
  f("forceBall", forceBall);
  f("bounceBall", bounceBall);
  f("status", status);
}

void EnemyBase::Awake() {
  // Hits are counted on `curHeart`, so `heart` keeps its configured value.
  curHeart = heart;
  if (EnemyMove* move = enemyMove.Get()) {
    move->curSpeed = move->speed;
    move->enemy = this;
  }
  rg2D.Reset(GetComponent<engine::Rigidbody2D>());
}

void EnemyBase::Start() { status = EnemyStatus::Normal; }

void EnemyBase::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &EnemyBase::OnPlayerLoser);
}

void EnemyBase::OnDisable() {
  Extentions::KillTween(tween);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &EnemyBase::OnPlayerLoser);
}

void EnemyBase::OnDestroy() { Extentions::KillTween(tween); }

Ball* EnemyBase::player() const {
  // The current map's answer is final, even when it is null; `Ball::Existing` is asked only when
  // there is no manager or no map.
  if (GameManager* gm = GameManager::Existing())
    if (Map* map = gm->CurMap.Get()) return map->GetBall();
  return Ball::Existing();
}

Direct EnemyBase::BallSide(engine::Vec2 ballPosition) const {
  return Extentions::GetDirectionCollider(transform().position().xy(), ballPosition, kStompTopBottomDeg,
                                          kStompLeftRightDeg);
}

bool EnemyBase::TurnsBackAt(engine::Vec2 point, float curSpeed) const {
  const Direct side = Extentions::GetDirectionCollider(transform().position().xy(), point, kTurnTopBottomDeg,
                                                       kTurnLeftRightDeg);
  // The sign of `curSpeed` is the heading, positive to the right. At speed 2 a contact on the
  // right turns the enemy back and one on the left, behind it, doesn't; a contact on top does so
  // at any speed but 0.
  return (side == Direct::Top && curSpeed != 0.0f) || (side == Direct::Right && curSpeed > 0.0f) ||
         (side == Direct::Left && curSpeed < 0.0f);
}

bool EnemyBase::FreshContact() {
  const std::uint64_t step = gameObject().engine().time().fixedStepCount;
  // `m_touched` lets the very first contact count at any step. The step is stored for refused
  // contacts too, so a lasting touch keeps extending the guard: with a guard of 5, contacts at
  // steps 10, 14 and 18 count once.
  const bool fresh = !m_touched || step > m_lastContactStep + static_cast<std::uint64_t>(kContactGuardSteps);
  m_touched = true;
  m_lastContactStep = step;
  return fresh;
}

void EnemyBase::PushBall(Ball& ball, Direct side) const {
  if (BallMove* move = ball.GetBallMove()) move->AddForce(Extentions::GetVecterDirect(side) * forceBall);
}

void EnemyBase::CollisionBall(Ball& ball) {
  if (!FreshContact()) return;
  const Direct side = BallSide(ball.transform().position().xy());
  if (side == Direct::Top) {
    curHeart -= 1;
    // The bounce comes before the death check, so the last stomp also throws the ball up; only the
    // sideless extra push is skipped by the return.
    if (BallMove* move = ball.GetBallMove()) move->JumpAddForce(bounceBall);
    if (curHeart <= 0) {
      Die();
      return;
    }
  } else {
    ball.GetAttack(1, true);
  }
  PushBall(ball, side);
}

void EnemyBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!IsRoaming()) return;
  EnemyMove* move = enemyMove.Get();
  const engine::GameObject* other = collision.gameObject;
  if (move == nullptr || other == nullptr || other->CompareTag("Ground")) return;
  // A bound turns the enemy back whatever the side of the contact, so it is tested before the
  // contact points are needed.
  if (other->CompareTag("Bound")) {
    move->MoveBack();
    return;
  }
  // `GetContact(0)` below needs at least one point.
  if (collision.contactCount() == 0) return;
  if (TurnsBackAt(collision.GetContact(0).point, move->curSpeed)) move->MoveBack();
}

void EnemyBase::Die() { gameObject().SetActive(false); }

void EnemyBase::OnPlayerLoser(const EventStruct::PlayerLoser&) {
  Extentions::KillTween(tween);
  status = EnemyStatus::Happy;
  // The body that `EnemyMove` drives is stopped first; the enemy's own body is used only when
  // there is none.
  engine::Rigidbody2D* body = enemyMove ? enemyMove->Rg2D() : nullptr;
  if (body == nullptr) body = rg2D.Get();
  if (body != nullptr) {
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
}

}  // namespace game
