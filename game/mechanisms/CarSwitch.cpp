/*
 * Turns a switch state into a drive order: Awake fills an unset drive from the same object, OnOff
 * forwards to it.
 */
#include "game/mechanisms/CarSwitch.h"

#include "engine/core/GameObject.h"
#include "game/mechanisms/MoveVelocity.h"

namespace game {

void CarSwitch::Awake() {
  if (!move) move = GetComponent<MoveVelocity>();
}

void CarSwitch::OnOff(bool On) {
  MoveVelocity* m = move.Get();
  if (m == nullptr) return;
  if (On)
    m->MoveForward();
  else
    m->MoveBack();
}

}  // namespace game
