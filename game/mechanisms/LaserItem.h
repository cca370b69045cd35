#pragma once
/// A laser a switch drives: switching the switch on turns the beam off, switching it off
/// turns the beam on again (a plate held down keeps the way clear).

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"
#include "game/mechanisms/Laser.h"

namespace game {

class LaserItem : public engine::Component, public IOnOffSwitch {
 public:
  /// The laser driven (this object's when unset).
  engine::Ref<Laser> laser;

  void Fields(engine::FieldVisitor& f) override { f("laser", laser); }
  void Awake() override {
    if (!laser) laser = GetComponent<Laser>();
  }
  void OnOff(bool On) override {
    if (Laser* l = laser.Get()) l->TurnOn = !On;
  }
};

}  // namespace game
