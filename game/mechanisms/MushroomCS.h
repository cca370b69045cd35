#pragma once
/// A launcher: the ball (a collider tagged "Player") entering its trigger loses its
/// vertical speed and gets an upward impulse of `impulse`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class MushroomCS : public engine::Component {
 public:
  /// Upward impulse, N*s. The ball weighs 1 kg, so this is its speed upward: 32 throws it
  /// about 5 units up (its own jump, 20, about 2.5; see docs/TUNING.md).
  float impulse = 32.0f;

  void Fields(engine::FieldVisitor& f) override { f("impulse", impulse); }
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
