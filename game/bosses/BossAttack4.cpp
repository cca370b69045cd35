/*
 * Runs the flying attack as a state machine. Run records the step and starts its move, wait or
 * clip, whose completion calls Run with the next step. MoveTo and Wait share m_routine and kill
 * what it held, so at most one of their tweens is pending. Callbacks also check m_running, which
 * StopCycle clears and Resume sets.
 */
#include "game/bosses/BossAttack4.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/bosses/Boss4Animation.h"
#include "game/bosses/BossBase.h"
#include "game/bosses/BossSound.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"
#include "game/mechanisms/Laser.h"

namespace game {

void BossAttack4::Fields(engine::FieldVisitor& f) {
  BossAttack::Fields(f);
  f("maxPointLeft", maxPointLeft);
  f("maxPointRight", maxPointRight);
  f("laser", laser);
  f("timeFlip", timeFlip);
  f("timeAttack2", timeAttack2);
  f("soundDive", soundDive);
}

void BossAttack4::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  BossAttack::CheckFields(problems);
  FieldChecks::Finite(problems, "maxPointLeft", maxPointLeft);
  FieldChecks::Finite(problems, "maxPointRight", maxPointRight);
  FieldChecks::Positive(problems, "timeFlip", timeFlip, "seconds");
  FieldChecks::Positive(problems, "timeAttack2", timeAttack2, "seconds");
}

void BossAttack4::Awake() { SetLaser(false); }

void BossAttack4::OnDisable() {
  BossAttack::OnDisable();
  StopCycle();
}

void BossAttack4::OnDestroy() {
  BossAttack::OnDestroy();
  Extentions::KillTween(m_routine);
}

Boss4Animation* BossAttack4::Anim() const { return dynamic_cast<Boss4Animation*>(bossAnim()); }

void BossAttack4::SetLaser(bool on) {
  // Switched on, the laser may hurt again (it re-arms itself on each switch-on).
  if (Laser* l = laser.Get()) l->TurnOn = on;
}

// Without a boss or a ball this falls back to the object's own position, so the sweep and the dive
// still get a target.
engine::Vec3 BossAttack4::BallPosition() const {
  const BossBase* b = boss.Get();
  const Ball* ball = b ? b->player() : nullptr;
  return ball ? ball->transform().position() : transform().position();
}

void BossAttack4::BeforAttack() {
  if (BossBase* b = boss.Get()) b->status = EnemyBase::EnemyStatus::Attack;
}

void BossAttack4::Attack(std::function<void()>) {
  BeforAttack();
  m_step = Step::Flip;
  Resume();
}

// Squared lengths are enough to compare distances. From (2, 5.5) with hover points at x -6 and 6
// the squares are 64 and 16, so the left point wins.
engine::Vec2 BossAttack4::Farther(engine::Vec2 from) const {
  const float l = (maxPointLeft - from).LengthSquared(), r = (maxPointRight - from).LengthSquared();
  return l > r ? maxPointLeft : maxPointRight;
}

// All three targets are fixed here from one reading of the ball and the boss. With the boss at
// (-6, 5.5), the ball at x 2 and the hover points at x -6 and 6, the sweep starts at 0.5, ends at
// 3.5 and goes on to 6. If both ends are equally near, the left one comes first.
void BossAttack4::DoAttackBall1(engine::Vec3 b, engine::Vec3 p) {
  const float h = maxPointLeft.y;
  const engine::Vec3 left{b.x - kSweepHalf, h, b.z}, right{b.x + kSweepHalf, h, b.z};
  const float dl = (left.xy() - p.xy()).LengthSquared(), dr = (right.xy() - p.xy()).LengthSquared();
  const bool leftFirst = dl <= dr;
  m_first = leftFirst ? left : right;
  m_second = leftFirst ? right : left;
  const engine::Vec2 end = Farther(p.xy());
  m_final = {end.x, end.y, p.z};
}

void BossAttack4::StopCycle() {
  // A step waiting on a clip has no tween in m_routine, so clearing this flag is what makes its
  // callback do nothing. m_step is kept for Resume.
  m_running = false;
  Extentions::KillTween(m_routine);
  if (Boss4Animation* a = Anim()) a->StopWaits();
  SetLaser(false);
}

void BossAttack4::Resume() {
  // A cycle that never started has no step to return to and begins with the flip.
  if (m_step == Step::Idle) m_step = Step::Flip;
  m_running = true;
  Run(m_step);
}

void BossAttack4::Wait(float seconds, std::function<void()> then) {
  Extentions::KillTween(m_routine);
  m_routine =
      engine::Tweens::DelayedCall(gameObject().engine(), seconds, std::move(then)).SetLink(gameObject());
}

void BossAttack4::MoveTo(engine::Vec3 to, float seconds, bool linear, Step next) {
  // The pending step is dropped even if the boss turns out to be gone.
  Extentions::KillTween(m_routine);
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  engine::Ref<BossAttack4> self = this;
  m_routine = engine::Tweens::Move(b->transform(), to, seconds);
  if (linear) m_routine.SetEase(engine::Ease::Linear);
  m_routine.OnComplete([self, next] {
    if (BossAttack4* a = self.Get(); a && a->m_running) a->Run(next);
  });
}

void BossAttack4::Run(Step s) {
  BossBase* b = boss.Get();
  if (b == nullptr || !m_running) return;
  // Stored before the step acts, so a cycle stopped halfway through it restarts that step from its
  // beginning.
  m_step = s;
  engine::Ref<BossAttack4> self = this;
  auto go = [self](Step next) {
    return [self, next] {
      if (BossAttack4* a = self.Get(); a && a->m_running) a->Run(next);
    };
  };
  const engine::Vec3 p = b->transform().position();
  Boss4Animation* anim = Anim();
  switch (s) {
    case Step::Idle:
    case Step::Flip: {
      m_step = Step::Flip;
      const engine::Vec2 to = Farther(p.xy());
      MoveTo({to.x, to.y, p.z}, timeFlip, false, Step::LaserIn);
      break;
    }
    case Step::LaserIn:
      // The ball is read once, before the clip; moving afterwards doesn't shift the sweep.
      DoAttackBall1(BallPosition(), p);
      if (anim != nullptr) {
        anim->PlayFirstSkillAnimation([self] {
          if (BossAttack4* a = self.Get(); a && a->m_running)
            a->MoveTo(a->m_first, kSweepSeconds, true, Step::LaserSweep);
        });
      } else {
        MoveTo(m_first, kSweepSeconds, true, Step::LaserSweep);
      }
      break;
    case Step::LaserSweep:
      // The laser burns only between the two sweep targets: it comes on as this move starts and
      // goes off when LaserOut begins.
      SetLaser(true);
      MoveTo(m_second, kSweepSeconds, true, Step::LaserOut);
      break;
    case Step::LaserOut:
      SetLaser(false);
      MoveTo(m_final, kSweepSeconds, true, Step::LaserEnd);
      break;
    case Step::LaserEnd:
      if (anim != nullptr)
        anim->PlayEndFirstSkillAnimation(go(Step::Dive));
      else
        Run(Step::Dive);
      break;
    case Step::Dive:
      m_diveRead = false;
      if (anim != nullptr) anim->PlaySecondSkillAnimation();
      // Two waits in a row: the ball is read after 2 s and the dive starts at 3 s, which leaves
      // the ball the last second to get away. A ball at height 0.5 gives a dive target at 1.1.
      Wait(kDiveReadSeconds, [self] {
        BossAttack4* a = self.Get();
        if (a == nullptr || !a->m_running) return;
        const engine::Vec3 ball = a->BallPosition();
        a->m_dive = {ball.x, ball.y + kDiveLift, a->transform().position().z};
        a->m_diveRead = true;
        a->Wait(kDiveDelaySeconds, [self] {
          BossAttack4* a = self.Get();
          if (a == nullptr || !a->m_running) return;
          PlayClip(a->gameObject().engine(), a->soundDive);
          a->MoveTo(a->m_dive, a->timeAttack2, true, Step::Stunned);
        });
      });
      break;
    case Step::Stunned:
      m_diveRead = false;
      // The dive strikes the floor: the landing's shake and sound.
      EventDispatcher::Dispatch(gameObject().engine(), EventStruct::EventShakeCamera{});
      if (BossSound* sound = b->GetBossSound()) b->Sound(sound->SoundAttack());
      // Arrived low: stunned within the ball's jump for timeBlock, then up again.
      b->EnterBlock([self] {
        BossAttack4* a = self.Get();
        BossBase* b = a ? a->boss.Get() : nullptr;
        // If the cycle was stopped during the stun, its end changes nothing here and the status is
        // left as it is.
        if (b == nullptr || !a->m_running) return;
        // The stun replaced the Attack status, so it is restored before the cycle goes on.
        b->status = EnemyBase::EnemyStatus::Attack;
        a->Run(Step::Rise);
      });
      if (anim != nullptr) anim->PlayShockAnimation();
      break;
    case Step::Rise:
      if (anim != nullptr)
        anim->PlayEndSecondSkillAnimation(go(Step::Return));
      else
        Wait(Boss4Animation::kEndSecondSkillSeconds, go(Step::Return));
      break;
    case Step::Return: {
      // The upper bound is exclusive, so the draw is 0 or 1 and each hover point is equally
      // likely. The choice is made before the wait; the flip that follows then crosses to the
      // other point.
      const bool left = gameObject().engine().random().Range(0, 2) == 0;
      const engine::Vec2 to = left ? maxPointLeft : maxPointRight;
      Wait(kRiseDelaySeconds, [self, to] {
        BossAttack4* a = self.Get();
        if (a == nullptr || !a->m_running) return;
        a->MoveTo({to.x, to.y, a->transform().position().z}, kRiseSeconds, false, Step::Flip);
      });
      break;
    }
  }
}

}  // namespace game
