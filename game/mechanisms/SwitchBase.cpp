/*
 * Both trigger events record the position first and then start a routine that walks the list, so
 * `status` is already new when the first target is driven.
 */
#include "game/mechanisms/SwitchBase.h"

#include "engine/core/GameObject.h"
#include "game/mechanisms/FieldChecks.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace game {

void SwitchBase::Fields(engine::FieldVisitor& f) {
  f("lstObj", lstObj);
  f("timeDelay", timeDelay);
  f("status", status);
}

void SwitchBase::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::NotNegative(out, "timeDelay", timeDelay);
}

void SwitchBase::OnTriggerEnter2D(engine::Collider2D&) {
  status = true;
  TurnOn(true);
}

void SwitchBase::OnTriggerExit2D(engine::Collider2D&) {
  status = false;
  TurnOn(false);
}

void SwitchBase::TurnOn(bool On) {
  // A call on an inactive or disabled switch is dropped, not queued.
  if (isActiveAndEnabled()) StartRoutine(Drive(On));
}

engine::Routine SwitchBase::Drive(bool On) {
  // Each entry is looked up when its turn comes. Three valid targets with a `timeDelay` of 0.5 are
  // driven at 0, 0.5 and 1 second.
  for (std::size_t i = 0; i < lstObj.size(); ++i) {
    engine::GameObject* target = lstObj[i].Get();
    IOnOffSwitch* receiver = target ? target->GetComponent<IOnOffSwitch>() : nullptr;
    if (receiver == nullptr) continue;
    receiver->OnOff(On);
    // No wait after the last entry, and none at all for a delay of 0: all at once.
    if (timeDelay > 0.0f && i + 1 < lstObj.size()) co_await engine::WaitForSeconds(timeDelay);
  }
}

}  // namespace game
