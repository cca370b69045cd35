/*
 * Writes the switch state, inverted, into TurnOn, which the laser reads when it next casts.
 */
#include "game/mechanisms/LaserItem.h"

namespace game {

void LaserItem::Awake() {
  if (!laser) laser = GetComponent<Laser>();
}

void LaserItem::OnOff(bool On) {
  if (Laser* l = laser.Get()) l->TurnOn = !On;
}

}  // namespace game
