#pragma once
/// A switch: drives the objects of `lstObj` in list order, `timeDelay` seconds of game time
/// apart, through their `IOnOffSwitch`. On its own it is a trigger zone, on while anything
/// is inside it (entering turns it on, any collider leaving turns it off); the pressure
/// plate and the slide switch derive from it and answer the trigger themselves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class SwitchBase : public engine::Component {
 public:
  /// What the switch drives, in order; entries that are missing or hold no `IOnOffSwitch`
  /// are skipped without waiting.
  std::vector<engine::Ref<engine::GameObject>> lstObj;
  /// Seconds of game time (paused by the pause page) between one target and the next.
  float timeDelay = 0.0f;
  /// The switch's position: true = on.
  bool status = false;

  bool Status() const { return status; }

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  /// Drives every target with `On`, in a routine of its own: earlier calls keep running, so
  /// on then quickly off reaches the targets interleaved. The routines stop when the switch
  /// is disabled or destroyed.
  virtual void TurnOn(bool On);

 private:
  engine::Routine Drive(bool On);
};

}  // namespace game
