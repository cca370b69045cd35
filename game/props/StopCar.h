#pragma once
/// A car stopper: a car that runs into it is switched off. A `CarNormal` is halted outright,
/// even one that would drive back when switched off; any other switched thing gets
/// `OnOff(false)`. The car is found on the touching object or its parent (a wheel's car).
#include "engine/core/Component.h"

namespace game {

class StopCar : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game
