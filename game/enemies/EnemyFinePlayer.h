#pragma once
/// An enemy's lookout: every physics step, while its enemy walks or chases, the enemy
/// chases (`TargetPlayer`) if any ray of any of its rows sees the ball, and walks (`Normal`)
/// otherwise, in that same step.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class BunchRayCast;
class EnemyBase;

class EnemyFinePlayer : public engine::Component {
 public:
  /// The rows of rays, read in order.
  std::vector<engine::Ref<BunchRayCast>> lstRaycaster2D;
  /// The enemy decided for; set by `EnemyNormal` when it is created.
  engine::Ref<EnemyBase> enemy;

  void Fields(engine::FieldVisitor& f) override;
  void FixedUpdate() override;

  /// Whether a ray of a row saw the ball in its last cast.
  bool SeesBall() const;
};

}  // namespace game
