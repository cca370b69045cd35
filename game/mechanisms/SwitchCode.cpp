/*
 * Checks one lock condition on demand; nothing is cached, so the switch's position at the call
 * decides the answer.
 */
#include "game/mechanisms/SwitchCode.h"

#include "engine/core/GameObject.h"
#include "game/mechanisms/SwitchBase.h"

namespace game {

bool SwitchCode::Correct() const {
  const engine::GameObject* go = switchBase.Get();
  const SwitchBase* sw = go ? go->GetComponentInChildren<SwitchBase>() : nullptr;
  return sw == nullptr || sw->Status() == status;
}

}  // namespace game
