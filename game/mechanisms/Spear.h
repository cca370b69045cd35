#pragma once
/// A spear or a row of spikes: touching it costs a heart, and so does every physics step
/// the ball keeps touching it (the ball's protection spaces the hits). A held spear drops:
/// any switch that lists it, whichever way it turns, makes its body dynamic.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/BallInterfaces.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace game {

class Spear : public engine::Component, public ICollisionBall, public IOnOffSwitch {
 public:
  /// The spear's body (this object's when unset).
  engine::Ref<engine::Rigidbody2D> rigi2D;

  void Fields(engine::FieldVisitor& f) override { f("rigi2D", rigi2D); }
  void Awake() override;
  void CollisionBall(Ball& ball) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  /// Drops the spear whatever `On` is.
  void OnOff(bool On) override;
};

}  // namespace game
