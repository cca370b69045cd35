#pragma once
/// A car a switch drives: on, forward (its `MoveVelocity`); off, back when `CanMoveBack`,
/// else it stops. A car stopper halts it outright (`Halt`), whichever way it may go.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"
#include "game/mechanisms/MoveVelocity.h"

namespace game {

class CarNormal : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<game::MoveVelocity> moveVelocity;
  bool CanMoveBack = false;
  /// Set on the first frame.
  bool canMove = false;

  void Fields(engine::FieldVisitor& f) override {
    f("moveVelocity", moveVelocity);
    f("CanMoveBack", CanMoveBack);
    f("canMove", canMove);
  }
  void Awake() override;
  void Start() override { canMove = true; }
  void OnOff(bool On) override;
  /// Stops it where it is (a car stopper); the next on drives it again.
  void Halt();
};

}  // namespace game
