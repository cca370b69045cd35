#pragma once
/// A combination lock: its targets are on only while every switch of `lstSwitchCode`
/// stands in its required position. It is a receiver itself: each switch of the
/// combination lists it among its targets, so any change of theirs re-evaluates it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"
#include "game/mechanisms/SwitchCode.h"

namespace game {

class ComboSwitch : public engine::Component, public IOnOffSwitch {
 public:
  std::vector<SwitchCode> lstSwitchCode;
  /// Driven with the verdict, all at once.
  std::vector<engine::Ref<engine::GameObject>> lstObj;

  void Fields(engine::FieldVisitor& f) override;
  /// Whatever `On` says: tests the combination and drives every target with the verdict.
  void OnOff(bool On) override;
  /// Every entry is correct (tested in order, stopping at the first that is not).
  bool AllCorrect() const;

 private:
  bool m_driving = false;  // a lock listed among its own targets (or in a ring) stops here
};

}  // namespace game
