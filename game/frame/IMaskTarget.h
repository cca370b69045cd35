#pragma once
/// What a targeted transition closes around in a level. The level controller (the game
/// manager) implements it; the mask finds it in the loaded scenes when it closes or opens.

#include "engine/core/Math.h"

namespace game {

class IMaskTarget {
 public:
  virtual ~IMaskTarget() = default;
  /// The ball's world position while a level is on screen: true and `world` set; false
  /// (and `world` untouched) when there is no level or no ball.
  virtual bool MaskTarget(engine::Vec2& world) const = 0;
};

}  // namespace game
