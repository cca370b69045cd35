/*
 * Moves a boss through its statuses from three kinds of event: collisions, timers and the ends of
 * clips. A contact from below goes through Landing, which decides whether it was hard, and may
 * then end an attack or start the hello wait. A ball contact goes through ContactBall, where a
 * stomp reaches OnHit only in Block. The hello timer is held in this object's tween and the stun
 * timer in the attack's tween; both recheck the status when they fire, because it may have moved
 * on meanwhile.
 */
#include "game/bosses/BossBase.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossAttack.h"
#include "game/bosses/BossSound.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "game/frame/EventDispatcher.h"
#include "game/objects/EffectPool.h"
#include "game/objects/SpawnerCoin.h"

namespace game {

void BossBase::Fields(engine::FieldVisitor& f) {
  EnemyBase::Fields(f);
  f("icon", icon);
  f("bossAttack", bossAttack);
  f("bossTriger", bossTriger);
  f("bossAnim", bossAnim);
  f("spawnerCoin", spawnerCoin);
  f("bossSound", bossSound);
}

void BossBase::Awake() {
  EnemyBase::Awake();
  if (!spawnerCoin) spawnerCoin.Reset(GetComponent<SpawnerCoin>());
  if (BossAttack* a = bossAttack.Get()) a->Init(this);
}

// Only the status is set here; the hello wait begins with the first landing.
void BossBase::Start() { status = EnemyStatus::Hello; }

void BossBase::Update() {
  // The flag stays set after the first frame in Happy, so the loop is requested once instead of
  // being restarted every frame.
  if (status != EnemyStatus::Happy || m_happyShown) return;
  m_happyShown = true;
  if (BossAnimBase* a = bossAnim.Get()) a->SetAnim(0, kHappyClip, true);
}

void BossBase::Sound(const std::string& clip) { PlayClip(gameObject().engine(), clip); }

void BossBase::FreezeRotation(bool frozen) {
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->SetFreezeRotation(frozen);
}

void BossBase::JumpUp() {
  m_jumpedAt = gameObject().engine().time().time;
  // Straight up: the walk's speed would carry it on along the frictionless floor.
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->SetVelocity({0.0f, rb->velocity().y});
  if (EnemyMove* move = enemyMove.Get()) move->Jump();
}

bool BossBase::LandsFromJump() const {
  return m_jumpedAt >= 0.0 && gameObject().engine().time().time - m_jumpedAt >= kAirborneSeconds;
}

bool BossBase::IsBottom(engine::Vec2 point) const {
  return Extentions::GetDirectionCollider(transform().position().xy(), point, kStompTopBottomDeg,
                                          kStompLeftRightDeg) == Direct::Bottom;
}

// Uses the trigger's sample because the collision itself may already have changed the body's
// velocity. Without a trigger the speed is 0, below both limits, so no landing is hard.
float BossBase::LandingSpeed() const {
  const TrigerMeasureBefor* t = bossTriger.Get();
  return t ? std::abs(t->Velocity.y) : 0.0f;
}

void BossBase::HardLanding(const engine::Collision2D& collision) {
  engine::Engine& e = gameObject().engine();
  EventDispatcher::Dispatch(e, EventStruct::EventShakeCamera{});
  if (BossSound* s = bossSound.Get()) Sound(s->SoundAttack());
  const engine::GameObject* other = collision.gameObject;
  // The shake and sound belong to any hard landing, the crack only to "Ground". With no contacts
  // the index contactCount() - 1 below would be out of range.
  if (other == nullptr || !other->CompareTag("Ground") || collision.contactCount() == 0) return;
  const engine::Vec2 mid = Extentions::GetPointCenter(
      collision.GetContact(0).point, collision.GetContact(collision.contactCount() - 1).point);
  if (EffectPool* pool = EffectPool::Existing())
    pool->ShowEffect(EffectPool::EffectName::GroundCrack, {mid.x, mid.y, 0.0f}, {0.0f, 1.0f});
}

// Requires Normal, so touching a bound during an attack or a stun neither turns the boss nor
// begins another attack. It returns true even without a mover.
bool BossBase::TurnAtBound(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (status != EnemyStatus::Normal || other == nullptr || !other->CompareTag("Bound")) return false;
  if (EnemyMove* move = enemyMove.Get()) move->MoveBack();
  return true;
}

// The turn does not end the handler, since the same contact may also be a landing. The status is
// read again further down, so a change made by BeforAttack counts there.
void BossBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (TurnAtBound(collision))
    if (BossAttack* a = bossAttack.Get()) a->BeforAttack();
  bool hard = false;
  if (!Landing(collision, hard)) return;
  if (hard) HardLanding(collision);
  // A soft landing after the jump ends the attack too, so the boss is never left in Attack.
  if (status == EnemyStatus::Attack && (hard || LandsFromJump())) {
    // Cleared before Attack runs, so that a jump started inside Attack keeps its own time stamp.
    m_jumpedAt = -1.0;
    if (BossAttack* a = bossAttack.Get()) a->Attack();
  }
  if (status == EnemyStatus::Hello) StartBeforRun();
}

// Writes hard only when it returns true. A fall at 5 m/s is soft on the floor (limit 8) but hard
// on the ball (limit 0.6).
bool BossBase::Landing(const engine::Collision2D& collision, bool& hard) const {
  if (collision.contactCount() == 0 || !IsBottom(collision.GetContact(0).point)) return false;
  const engine::GameObject* other = collision.gameObject;
  const bool onBall = other != nullptr && other->GetComponent<Ball>() != nullptr;
  hard = LandingSpeed() > (onBall ? kHardLandingOnBall : kHardLanding);
  return true;
}

void BossBase::StartBeforRun() {
  status = EnemyStatus::Hello;
  engine::Ref<BossBase> self = this;
  tween = engine::Tweens::DelayedCall(gameObject().engine(), kHelloSeconds, [self] {
            // A timer left over from an earlier landing acts only while still waiting.
            if (BossBase* b = self.Get(); b && b->status == EnemyStatus::Hello)
              b->status = EnemyStatus::Normal;
          }).SetLink(gameObject());
}

void BossBase::CollisionBall(Ball& ball) { ContactBall(ball, false); }

void BossBase::ContactBall(Ball& ball, bool hurtOnTopWhileNormal) {
  // A contact that is not fresh is dropped whole, push included.
  if (!FreshContact()) return;
  const Direct side = BallSide(ball.transform().position().xy());
  if (side != Direct::Top) {
    ball.GetAttack(1, true);
  } else if (status == EnemyStatus::Block) {
    // The stun timer is stopped before the hit, so its follow-up cannot run once the hit has taken
    // over. A stomp in a status handled by neither branch, such as Hit, hurts nobody and only
    // pushes the ball.
    if (BossAttack* a = bossAttack.Get()) a->KillTween();
    OnHit();
  } else if (hurtOnTopWhileNormal && status == EnemyStatus::Normal) {
    ball.GetAttack(1, true);
  }
  PushBall(ball, side);
}

void BossBase::OnHit() {
  if (curHeart <= 0 || status != EnemyStatus::Block) return;
  curHeart -= 1;
  // Sent after the subtraction, so listeners that read the hearts see the new count, and before
  // Die, so the last heart is reported too.
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::BossChange{});
  if (curHeart <= 0) {
    Die();
    return;
  }
  // Leaving Block before the clip starts makes OnHit refuse another stomp while the clip plays.
  status = EnemyStatus::Hit;
  if (BossSound* s = bossSound.Get()) Sound(s->SoundGetHit());
  engine::Ref<BossBase> self = this;
  auto back = [self] {
    BossBase* b = self.Get();
    if (b && b->status == EnemyStatus::Hit) b->AfterHit();
  };
  // The hit lasts as long as its clip; with no figure the boss recovers at once.
  if (BossAnimBase* a = bossAnim.Get())
    a->SetAnim(0, a->Anim_Hit(), false, back);
  else
    back();
}

void BossBase::EnterNormal() {
  status = EnemyStatus::Normal;
  FreezeRotation(false);
  if (BossAnimBase* a = bossAnim.Get()) a->SetAnim(0, a->Anim_Idel(), true);
}

void BossBase::EnterBlock(std::function<void()> then) {
  status = EnemyStatus::Block;
  // Stunned where it is: nothing drives the body in Block and the floor has no friction.
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->SetVelocity({0.0f, rb->velocity().y});
  if (BossSound* s = bossSound.Get()) Sound(s->SoundShock());
  if (BossAnimBase* a = bossAnim.Get()) a->SetAnim(0, a->Anim_Shock(), true);
  BossAttack* attack = bossAttack.Get();
  if (attack == nullptr) return;
  // An older stun timer would find the boss in Block again and cut this stun short.
  attack->KillTween();
  engine::Ref<BossBase> self = this;
  attack->tween =
      engine::Tweens::DelayedCall(gameObject().engine(), attack->TimeBlock(), [self, then = std::move(then)] {
        BossBase* b = self.Get();
        if (b == nullptr || b->status != EnemyStatus::Block) return;
        if (then)
          then();
        else
          b->EnterNormal();
      }).SetLink(gameObject());
}

void BossBase::Die() {
  status = EnemyStatus::Die;
  // Neither the hello nor the stun timer may fire during the death clip.
  Extentions::KillTween(tween);
  if (BossAttack* a = bossAttack.Get()) a->KillTween();
  if (BossSound* s = bossSound.Get()) Sound(s->SoundDie());
  engine::Ref<BossBase> self = this;
  auto gone = [self] {
    BossBase* b = self.Get();
    if (b == nullptr) return;
    // The engine pointer is taken while the boss is known to exist, and done captures only that,
    // so it can run after the coins without touching the boss.
    engine::Engine* e = &b->gameObject().engine();
    b->gameObject().SetActive(false);
    auto done = [e] { EventDispatcher::Dispatch(*e, EventStruct::EventBossDie{}); };
    if (SpawnerCoin* coins = b->spawnerCoin.Get())
      coins->Spawner(done);
    else
      done();
  };
  if (BossAnimBase* a = bossAnim.Get())
    a->SetAnim(0, a->Anim_Die(), false, gone);
  else
    gone();
}

}  // namespace game
