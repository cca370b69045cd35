/*
 * Tries the touched object's parent first, then the object itself, and stops at the first one that
 * can be switched off.
 */
#include "game/props/StopCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "game/mechanisms/IOnOffSwitch.h"
#include "game/props/CarNormal.h"

namespace game {

namespace {

bool StopOn(engine::GameObject& go) {
  // This test must come first: a `CarNormal` is an `IOnOffSwitch` too, and `OnOff(false)` would
  // send one with `CanMoveBack` backwards.
  if (auto* car = go.GetComponent<CarNormal>()) {
    car->Halt();
    return true;
  }
  if (auto* target = go.GetComponent<IOnOffSwitch>()) {
    target->OnOff(false);
    return true;
  }
  return false;
}

}  // namespace

void StopCar::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject;
  if (other == nullptr) return;
  if (const engine::Transform* parent = other->transform().parent())
    if (StopOn(parent->gameObject())) return;
  StopOn(*other);
}

}  // namespace game
