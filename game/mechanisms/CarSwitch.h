#pragma once
/// A car driven by a switch: on drives it forward, off drives it back (its `MoveVelocity`).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace game {

class MoveVelocity;

class CarSwitch : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<game::MoveVelocity> move;

  void Fields(engine::FieldVisitor& f) override { f("move", move); }
  void Awake() override;
  void OnOff(bool On) override;
};

}  // namespace game
