/*
 * Folds a set of switch positions into one verdict and hands it to the targets.
 */
#include "game/mechanisms/ComboSwitch.h"

#include "engine/core/GameObject.h"

namespace game {

void ComboSwitch::Fields(engine::FieldVisitor& f) {
  f("lstSwitchCode", lstSwitchCode);
  f("lstObj", lstObj);
}

bool ComboSwitch::AllCorrect() const {
  for (const SwitchCode& code : lstSwitchCode)
    if (!code.Correct()) return false;
  return true;
}

void ComboSwitch::OnOff(bool) {
  if (m_driving) return;
  m_driving = true;
  // The verdict is taken once before the loop, so targets that move a switch while being driven
  // cannot split it.
  const bool all = AllCorrect();
  for (const engine::Ref<engine::GameObject>& ref : lstObj)
    if (engine::GameObject* target = ref.Get())
      if (IOnOffSwitch* receiver = target->GetComponent<IOnOffSwitch>()) receiver->OnOff(all);
  m_driving = false;
}

}  // namespace game
