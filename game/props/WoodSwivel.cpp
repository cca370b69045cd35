/*
 * Passes a switch's state to the `CanRotate` flag of an `AutoRotation`, and does nothing when
 * there is none.
 */
#include "game/props/WoodSwivel.h"

#include "engine/core/GameObject.h"
#include "game/mechanisms/AutoRotation.h"

namespace game {

void WoodSwivel::Awake() {
  if (!autoRatation) autoRatation = GetComponent<AutoRotation>();
}

void WoodSwivel::OnOff(bool On) {
  if (AutoRotation* r = autoRatation.Get()) r->CanRotate = On;
}

}  // namespace game
