#pragma once
/// An extra heart: entered, it adds one heart to the level's count and goes away.
#include "engine/core/Component.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class HeartCS : public engine::Component, public ITriggerBall {
 public:
  void TriggerBall(Ball& ball) override;

 private:
  bool m_taken = false;
};

}  // namespace game
