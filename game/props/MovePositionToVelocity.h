#pragma once
/// For an object moved by setting its position rather than by physics: the velocity the water
/// should use for its sideways splashes (its body reports none).
#include "engine/core/Math.h"

namespace game {

class MovePositionToVelocity {
 public:
  virtual ~MovePositionToVelocity() = default;
  virtual engine::Vec2 GetVelocity() const = 0;
};

}  // namespace game
