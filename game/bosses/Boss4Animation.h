#pragma once
/// Boss 4's figure driven by named steps of its cycle: each `Play…` shows its clip (the
/// skills then hold their working loop: "Laser" after "Skill_1", "Dive" after "Skill_2") and,
/// given a callback, calls it after the step's fixed length, measured from the call on game
/// time. The wait is owned here (`StopWaits` drops it), so the cycle can be stopped.

#include <functional>

#include "engine/tween/Tween.h"
#include "game/bosses/BossAnimBase.h"

namespace game {

class Boss4Animation : public BossAnimBase {
 public:
  static constexpr float kFirstSkillSeconds = 0.533f;
  static constexpr float kEndFirstSkillSeconds = 0.533f;
  static constexpr float kSecondSkillSeconds = 1.0f;
  static constexpr float kEndSecondSkillSeconds = 2.133f;

  void OnDisable() override { StopWaits(); }
  void OnDestroy() override { StopWaits(); }

  void PlayFirstSkillAnimation(std::function<void()> callback = {});
  void PlayEndFirstSkillAnimation(std::function<void()> callback = {});
  void PlaySecondSkillAnimation(std::function<void()> callback = {});
  void PlayEndSecondSkillAnimation(std::function<void()> callback = {});
  /// The stunned loop; the callback comes at once.
  void PlayShockAnimation(std::function<void()> callback = {});
  void PlayDeadAnimation();
  void PlayOnGroundAnimation();
  void PlayIdleAnimation();

  /// Calls `callback` `delay` s of game time from now (none: no wait is started).
  void DelayCallback(std::function<void()> callback, float delay);
  void StopWaits();

 private:
  /// `clip` once, then `then` looped.
  void Show(const std::string& clip, const std::string& then);
  engine::TweenHandle m_wait;
};

}  // namespace game
