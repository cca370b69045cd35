#pragma once
/// A beam that turns while its switch is on (its `AutoRotation`) and stands still while off.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/AutoRotation.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace game {

class WoodSwivel : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<game::AutoRotation> autoRatation;

  void Fields(engine::FieldVisitor& f) override { f("autoRatation", autoRatation); }
  void Awake() override;
  void OnOff(bool On) override;
};

}  // namespace game
