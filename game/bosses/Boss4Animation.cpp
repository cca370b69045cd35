/*
 * Clips and timing run side by side: `Show` moves to the loop when the first clip ends, while the
 * callback waits on the single timer `m_wait`. The cycle therefore keeps its pace whatever the
 * clips' lengths are.
 */
#include "game/bosses/Boss4Animation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void Boss4Animation::Show(const std::string& clip, const std::string& then) {
  engine::Ref<Boss4Animation> self = this;
  // `then` is captured by value, because the caller's string may be gone when the clip ends.
  SetAnim(0, clip, false, [self, then] {
    if (Boss4Animation* a = self.Get()) a->SetAnim(0, then, true);
  });
}

void Boss4Animation::DelayCallback(std::function<void()> callback, float delay) {
  // Without a callback, a wait already running is left alone.
  if (!callback) return;
  // One wait at a time: a new step's callback replaces the one still pending.
  Extentions::KillTween(m_wait);
  m_wait =
      engine::Tweens::DelayedCall(gameObject().engine(), delay, std::move(callback)).SetLink(gameObject());
}

void Boss4Animation::StopWaits() { Extentions::KillTween(m_wait); }

void Boss4Animation::PlayFirstSkillAnimation(std::function<void()> callback) {
  Show("Skill_1", "Laser");
  DelayCallback(std::move(callback), kFirstSkillSeconds);
}

void Boss4Animation::PlayEndFirstSkillAnimation(std::function<void()> callback) {
  Show("EndSkill_1", anim_defaul);
  DelayCallback(std::move(callback), kEndFirstSkillSeconds);
}

void Boss4Animation::PlaySecondSkillAnimation(std::function<void()> callback) {
  Show("Skill_2", "Dive");
  DelayCallback(std::move(callback), kSecondSkillSeconds);
}

void Boss4Animation::PlayEndSecondSkillAnimation(std::function<void()> callback) {
  Show("EndSkill_2", anim_defaul);
  DelayCallback(std::move(callback), kEndSecondSkillSeconds);
}

// No timer is used: the callback runs before this returns, and a pending wait stays.
void Boss4Animation::PlayShockAnimation(std::function<void()> callback) {
  SetAnim(0, anim_Shock, true);
  if (callback) callback();
}

void Boss4Animation::PlayDeadAnimation() { SetAnim(0, anim_Die, false); }
void Boss4Animation::PlayOnGroundAnimation() { SetAnim(0, anim_defaul, true); }
void Boss4Animation::PlayIdleAnimation() { SetAnim(0, anim_defaul, true); }

}  // namespace game
