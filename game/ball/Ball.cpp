/*
 * Caches the ball's sibling components on waking, applies the chosen skin on start, and then moves
 * the ball between statuses as the game calls in. The status is the shared state: a hit leaves it
 * alone and only announces the damage, while protection, loss and win set it themselves. Awake has
 * to run first, since the later methods work through the references it fills and skip whichever is
 * missing.
 */
#include "game/ball/Ball.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureRenderer.h"
#include "game/ball/BallAnimation.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallEffect.h"
#include "game/ball/BallMove.h"
#include "game/ball/BallSound.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void Ball::Awake() {
  Singleton<Ball>::Awake();
  // A ball that did not become the registered instance stays unwired.
  if (!IsRegistered()) return;
  ballMove = GetComponent<BallMove>();
  ballCollider = GetComponent<BallCollider>();
  ballAnimation = GetComponent<BallAnimation>();
  ballEffect = GetComponent<BallEffect>();
  ballSound = GetComponent<BallSound>();
  if (BallMove* m = ballMove.Get()) m->Init(*this);
  if (BallCollider* c = ballCollider.Get()) c->Init(*this);
}

void Ball::Start() {
  status = BallStatus::Active;
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;  // a ball outside the game (tools, tests) keeps its drawn skin
  const ItemData* data = dm->GetItemDataByID(dm->PlayerData().IndexBallUse());
  if (data == nullptr) return;
  ballData = *data;
  if (BallAnimation* anim = ballAnimation.Get())
    if (engine::FigureRenderer* fig = anim->Skeleton()) {
      // The record's number is the skin's name, so BallID 3 asks for skin "3".
      fig->initialSkin = std::to_string(ballData.BallID);
      fig->Initialize();
    }
}

void Ball::GetAttack(int dame, bool sound) {
  // Protect is left out, so hits during the flash cost nothing. The status is not changed here, so
  // a second hit is reported too until something sets a new one.
  if (status != BallStatus::Active && status != BallStatus::Block) return;
  if (sound)
    if (BallSound* s = ballSound.Get()) BallSound::PlaySound(gameObject().engine(), s->soundHit);
  if (BallAnimation* anim = ballAnimation.Get()) anim->SetAnim(0, anim->hit_Play, true);
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::EventInGame(StatusInGame::GetAttack, dame));
}

void Ball::GetProtect() {
  status = BallStatus::Protect;
  // The flash may outlive the ball, so the callback holds a reference it can test instead of a
  // bare pointer.
  engine::Ref<Ball> self = this;
  auto back = [self] {
    if (Ball* b = self.Get())
      if (b->status == BallStatus::Protect) b->status = BallStatus::Active;
  };
  if (BallAnimation* anim = ballAnimation.Get()) {
    anim->FlashAnim(AnimationController::kFlashLegs, back);
  } else {
    back();  // nothing to flash the protection with: it ends at once
  }
}

void Ball::SetUpBallLose() {
  // From here GetAttack and the contact dispatch ignore the ball, and BallMove freezes its
  // controls.
  status = BallStatus::Die;
  if (BallAnimation* anim = ballAnimation.Get()) anim->SetAnim(0, anim->lose_Play, true);
  if (BallSound* s = ballSound.Get()) BallSound::PlaySound(gameObject().engine(), s->soundDie);
}

void Ball::Relife(engine::Vec2 position) {
  transform().SetPosition({position.x, position.y, 0.0f});
  if (BallAnimation* anim = ballAnimation.Get()) anim->SetAnim(0, anim->idle_Play, true);
  transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
}

void Ball::SetUpBallWin() {
  status = BallStatus::Win;
  if (BallMove* m = ballMove.Get())
    if (engine::Rigidbody2D* rb = m->Rigi2D()) {
      // Without this, gravity would set the ball falling again right after its velocity is
      // cleared.
      rb->SetGravityScale(0.0f);
      rb->SetVelocity({0.0f, 0.0f});
      rb->SetFreezeRotation(true);
    }
  if (BallAnimation* anim = ballAnimation.Get()) anim->SetAnim(0, anim->win, true);
  if (BallSound* s = ballSound.Get()) BallSound::PlaySound(gameObject().engine(), s->soundWin);
}

}  // namespace game
