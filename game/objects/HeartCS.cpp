/*
 * Turns the first ball contact into an extra heart by subtracting minus one; m_taken makes later
 * contacts do nothing.
 */
#include "game/objects/HeartCS.h"

#include "engine/core/Engine.h"
#include "game/play/GameManager.h"

namespace game {

void HeartCS::TriggerBall(Ball&) {
  if (m_taken) return;
  m_taken = true;
  if (GameManager* gm = GameManager::Existing()) gm->SubTrachtHeart(-1);
  gameObject().engine().Destroy(&gameObject());
}

}  // namespace game
