#pragma once
/// A carrier the ball stands on: when the ball pushes against a wall from on top of it,
/// the carrier slides away from the wall instead of the ball moving (the ball calls
/// `MoveBack` every physics step it pushes).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ball/BallInterfaces.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class MoveBackConner : public engine::Component, public IMoveBackConner {
 public:
  /// Speed of the carrier while pushed, world units per second.
  float percent = 0.5f;
  /// The carrier's body, fetched when made.
  engine::Ref<engine::Rigidbody2D> rigi2D;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  /// Velocity := `vectorBack` normalised × `percent`.
  void MoveBack(engine::Vec2 vectorBack) override;
};

}  // namespace game
