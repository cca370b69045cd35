/*
 * Passes switch signals on to a `MoveVelocity`, looked up on this object when unset; without one
 * they do nothing.
 */
#include "game/props/CarNormal.h"

#include "engine/core/GameObject.h"
#include "game/mechanisms/MoveVelocity.h"

namespace game {

void CarNormal::Awake() {
  if (!moveVelocity) moveVelocity = GetComponent<MoveVelocity>();
}

void CarNormal::OnOff(bool On) {
  MoveVelocity* m = moveVelocity.Get();
  if (m == nullptr) return;
  if (On) {
    // An on signal refused here is dropped, not remembered.
    if (canMove) m->MoveForward();
  } else if (CanMoveBack) {
    m->MoveBack();
  } else {
    m->Stop();
  }
}

void CarNormal::Halt() {
  if (MoveVelocity* m = moveVelocity.Get()) m->Stop();
}

}  // namespace game
