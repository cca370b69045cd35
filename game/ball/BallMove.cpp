#include "game/ball/BallMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/level/LevelRoot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallAnimation.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallEffect.h"
#include "game/ball/BallInterfaces.h"
#include "game/ball/BallSound.h"
#include "game/frame/Extentions.h"

namespace game {

void BallMove::Fields(engine::FieldVisitor& f) {
  f("speed", speed);
  f("percentInSky", percentInSky);
  f("percentJump", percentJump);
  f("force", force);
}

void BallMove::Awake() {
  if (!rigi2D) rigi2D = GetComponent<engine::Rigidbody2D>();
}

void BallMove::OnDisable() { Extentions::KillTween(m_uprightTween); }

void BallMove::Init(Ball& owner) {
  ball = &owner;
  IsMoving = false;
  IsJumping = false;
  m_moveTapped = false;
  m_jumpTapped = false;
}

void BallMove::RequestRun() {
  Ball* b = ball.Get();
  if (b == nullptr || b->status != Ball::BallStatus::Active) return;
  if (BallAnimation* anim = b->GetBallAnimation()) anim->SetAnim(0, anim->run_Play, true);
}

void BallMove::MoveRight() {
  RequestRun();
  IsMoving = true;
  m_moveTapped = true;
  curSpeed = speed;
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->SetFreezeRotation(false);
}

void BallMove::MoveLeft() {
  RequestRun();
  IsMoving = true;
  m_moveTapped = true;
  curSpeed = -speed;
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->SetFreezeRotation(false);
}

void BallMove::Stop() { IsMoving = false; }

void BallMove::Jump() {
  RequestRun();
  IsJumping = true;
  m_jumpTapped = true;
}

void BallMove::StopJump() { IsJumping = false; }

engine::Vec2 BallMove::CurVelocity() const {
  const engine::Rigidbody2D* rb = rigi2D.Get();
  return rb ? rb->velocity() : engine::Vec2{};
}

void BallMove::AddForce(engine::Vec2 impulse) {
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

bool BallMove::ControlsFrozen() const {
  const Ball* b = ball.Get();
  if (b == nullptr) return true;
  return b->status == Ball::BallStatus::Win || b->status == Ball::BallStatus::Die ||
         b->status == Ball::BallStatus::Block;
}

void BallMove::FixedUpdate() {
  // A press since the last step counts for this one, also when it was already let go.
  const bool moving = IsMoving || m_moveTapped;
  const bool jumping = IsJumping || m_jumpTapped;
  m_moveTapped = false;
  m_jumpTapped = false;
  if (ControlsFrozen()) return;
  Ball* b = ball.Get();
  BallCollider* probe = b->GetBallCollider();
  engine::Rigidbody2D* rb = rigi2D.Get();

  if (moving) {
    engine::GameObject* under = probe ? probe->ObjCollider(Direct::Bottom) : nullptr;
    objButtom = under;
    bool pushedCarrier = false;
    float impulse = curSpeed * percentInSky;
    if (under != nullptr) {
      pushedCarrier = HanderConner();
      impulse = curSpeed;
    }
    if (!pushedCarrier && rb != nullptr) rb->AddForce({impulse, 0.0f}, engine::ForceMode2D::Impulse);
  }

  if (jumping) JumpHander();

  // The owner may be gone after the jump touched an object.
  if (!ball) return;
  if (!moving && !jumping && probe != nullptr && rb != nullptr &&
      probe->ObjCollider(Direct::Bottom) != nullptr && rb->velocity().Length() <= kIdleSpeedLimit) {
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(0.0f);
    _isIdleTimer += gameObject().engine().time().fixedDeltaTime;
    // Every further step of the rest turns upright again and asks for idle at the end, so a
    // clip set while resting (a hit) gives way to idle; one turn runs at a time.
    if (_isIdleTimer > kIdleDelaySeconds && !m_uprightTween.IsPlaying()) {
      // Already upright: no turn (rewriting the pose every step would make the physics place
      // the body afresh, and a ball riding a carrier would slip on it).
      if (std::fabs(std::remainder(transform().localEulerAngles().z, 360.0f)) < 0.01f) {
        if (Ball* owner = ball.Get())
          if (BallAnimation* anim = owner->GetBallAnimation()) anim->SetAnim(0, anim->idle_Play, true);
        return;
      }
      engine::Ref<BallMove> self = this;
      m_uprightTween =
          engine::Tweens::Rotate(transform(), {0.0f, 0.0f, 0.0f}, kUprightSeconds, engine::RotateMode::Fast);
      m_uprightTween.OnComplete([self] {
        BallMove* m = self.Get();
        if (m == nullptr) return;
        if (Ball* owner = m->ball.Get())
          if (BallAnimation* anim = owner->GetBallAnimation()) anim->SetAnim(0, anim->idle_Play, true);
      });
    }
    return;
  }
  _isIdleTimer = 0.0f;
  // The rest is over: a turn still under way would ask for idle while the ball runs or jumps.
  Extentions::KillTween(m_uprightTween);
}

bool BallMove::HanderConner() {
  engine::GameObject* under = objButtom.Get();
  moveBackConner = under ? under->GetComponent<IMoveBackConner>() : nullptr;
  if (!moveBackConner) return false;
  const Ball* b = ball.Get();
  const BallCollider* probe = b ? b->GetBallCollider() : nullptr;
  if (probe == nullptr) return false;
  const Direct side = curSpeed > 0.0f ? Direct::Right : Direct::Left;
  if (probe->ObjCollider(side) == nullptr) return false;
  MoveObjConner();
  return true;
}

void BallMove::MoveObjConner() {
  IMoveBackConner* carrier = moveBackConner.Get();
  if (carrier == nullptr) return;
  carrier->MoveBack({-curSpeed, 0.0f});
  // Clockwise on screen while pushing right: the ball rolls in place.
  const float spin = curSpeed > 0.0f ? -kCornerSpinDeg : kCornerSpinDeg;
  if (engine::Rigidbody2D* rb = rigi2D.Get()) {
    rb->SetRotation(rb->rotation() + spin);
  } else {
    engine::Vec3 e = transform().eulerAngles();
    e.z += spin;
    transform().SetEulerAngles(e);
  }
}

void BallMove::JumpHander() {
  Ball* b = ball.Get();
  BallCollider* probe = b ? b->GetBallCollider() : nullptr;
  if (probe == nullptr) return;
  const engine::RaycastHit2D hit = probe->RaycastHit2DCollider(Direct::Bottom);
  if (!b->IsPlaying()) return;
  if (!hit || hit.collider == nullptr) return;
  const engine::Vec2 point = hit.point;
  engine::Ref<engine::GameObject> hitObject = &hit.collider->gameObject();
  if (ICollisionBall* target = BallCollider::FindOn<ICollisionBall>(*hit.collider)) target->CollisionBall(*b);
  if (!ball || !hitObject) return;  // touching it removed the ball or the object
  if (hitObject->GetComponent<Ijump>() != nullptr) return;
  JumpAddForce(1.0f);
  if (BallEffect* fx = b->GetBallEffect()) fx->ShowJumpEffect(point);
}

void BallMove::JumpAddForce(float percent) {
  SetNullPerent();
  if (engine::Rigidbody2D* rb = rigi2D.Get()) {
    const engine::Vec2 v = rb->velocity();
    rb->SetVelocity({v.x * percentJump, 0.0f});
    rb->AddForce({0.0f, force * percent}, engine::ForceMode2D::Impulse);
  }
  if (const Ball* b = ball.Get())
    if (const BallSound* s = b->GetBallSound()) BallSound::PlaySound(gameObject().engine(), s->soundJump);
  isJumping = true;
}

void BallMove::SetNullPerent() {
  engine::Transform* parent = transform().parent();
  if (parent == nullptr || parent->gameObject().GetComponent<IMakeBallParent>() == nullptr) return;
  engine::Transform* root = nullptr;
  if (IBallLevel* level = gameObject().engine().FindObjectOfType<IBallLevel>()) root = level->MapRoot();
  // Without a level controller the ball still stays in its level.
  if (root == nullptr) root = engine::LevelRoot::SpawnParent(gameObject().engine(), &gameObject());
  if (root == &transform() || (root != nullptr && root->IsChildOf(transform()))) root = nullptr;
  transform().SetParent(root, true);
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  const engine::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace game
