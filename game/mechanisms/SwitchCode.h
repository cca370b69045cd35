#pragma once
/// One condition of a combination lock: the switch on `switchBase` (the object itself or
/// one of its children) must stand in `status`. An object without a switch always counts
/// as correct.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

struct SwitchCode {
  engine::Ref<engine::GameObject> switchBase;
  /// The position required: true = on.
  bool status = false;

  void Fields(engine::FieldVisitor& f) {
    f("switchBase", switchBase);
    f("status", status);
  }
  /// True when the first `SwitchBase` found on `switchBase` or its children stands in
  /// `status`, or when there is none.
  bool Correct() const;
};

}  // namespace game
