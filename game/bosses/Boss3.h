#pragma once
/// Boss 3, the stump golem: waits 2 s, walks with its walking sound, turns at a bound and
/// summons a creep (`BossAttack3`); only the creep's death stuns it. A stomp while it walks
/// hurts the ball; while stunned it costs the boss a heart, after which it waits and walks
/// again. Its walking loop stops when it is disabled, when the player loses and when it dies.

#include "game/bosses/BossBase.h"

namespace game {

class Boss3Animation;
class BossAttack3;
class BossSound3;

class Boss3 : public BossBase {
 public:
  void Update() override;
  void OnDisable() override;
  void CollisionBall(Ball& ball) override;
  void StartBeforRun() override;
  void AfterHit() override;
  void Die() override;

  Boss3Animation* Boss3Anim() const;
  BossAttack3* GetBossAttack3() const;
  BossSound3* bossSound3() const;
};

}  // namespace game
