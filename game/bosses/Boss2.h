#pragma once
/// Boss 2, the jelly hopper: hops without rest while it walks. Its start timer sets
/// `Normal` and hops; at a bound it turns and attacks (`BossAttack2`: only `Attack`), and
/// the next landing, soft or hard, stuns it. Every landing while walking hops again. A
/// landing faster than `kHardLanding` shakes the camera and sounds (no ground crack). After
/// a hit it walks on with a hop.

#include "engine/core/FieldVisitor.h"
#include "game/bosses/BossBase.h"

namespace game {

class Boss2 : public BossBase {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// `Hello`; 2 s later, if still waiting, `Normal` and a hop.
  void StartBeforRun() override;
  void AfterHit() override;
  /// `Normal`, the idle clip once, and a hop.
  void WalkOn();
};

}  // namespace game
