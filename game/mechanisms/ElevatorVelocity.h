#pragma once
/// A cycling elevator on a velocity drive, started on the first frame and timed in real
/// seconds: rest 2 s (kinematic, the listed bodies stopped), drive forward for `time`,
/// stop and rest 2 s, then fall as a dynamic body for `timeDrop`, and again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class MoveVelocity;

class ElevatorVelocity : public engine::Component {
 public:
  /// Real seconds of each rest.
  static constexpr float kRest = 2.0f;

  engine::Ref<game::MoveVelocity> moveVelocity;
  /// Real seconds of driving forward.
  float time = 2.0f;
  /// Real seconds as a falling dynamic body.
  float timeDrop = 2.0f;
  /// Bodies whose velocity is cleared at each rest (the elevator and what it carries).
  std::vector<engine::Ref<engine::Rigidbody2D>> lstRg2D;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Cycle();
  void ClearVelocities();
};

}  // namespace game
