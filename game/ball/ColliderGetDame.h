#pragma once
/// Generic damage: touching (and/or entering) this object hits the ball for `dame` hearts.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class ColliderGetDame : public engine::Component, public ICollisionBall, public ITriggerBall {
 public:
  bool OnCollider = false;
  bool OnTrigger = false;
  int dame = 1;

  void Fields(engine::FieldVisitor& f) override {
    f("OnCollider", OnCollider);
    f("OnTrigger", OnTrigger);
    f("dame", dame);
  }
  void CollisionBall(Ball& ball) override;
  void TriggerBall(Ball& ball) override;
};

}  // namespace game
