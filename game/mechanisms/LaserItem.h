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
  void Awake() override;
  /// The beam goes off while the switch is on.
  void OnOff(bool On) override;
};

}  // namespace game
