/*
 * Turns a contact point into one puff request to the effect pool.
 */
#include "game/ball/BallEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void BallEffect::ShowJumpEffect(engine::Vec2 position) {
  if (ps_BallJump.empty()) return;
  if (!m_searched) {
    // Set before the search, so a search that finds nothing is not repeated either.
    m_searched = true;
    m_pool.Reset(gameObject().engine().FindObjectOfType<IEffectPool>());
  }
  IEffectPool* pool = m_pool.Get();
  if (pool == nullptr) return;
  const engine::Vec2 up = transform().position().xy() - position;
  pool->ShowEffect(ps_BallJump, engine::Vec3{position, 0.0f}, up);
}

}  // namespace game
