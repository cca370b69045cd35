/*
 * Answers the first collision with effects at once and a delayed destruction, whose handle is kept
 * so that `OnDestroy` can cancel it.
 */
#include "game/props/CageCS.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"

namespace game {

void CageCS::OnCollisionEnter2D(const engine::Collision2D&) {
  if (m_broken) return;
  m_broken = true;
  engine::Engine& e = gameObject().engine();
  if (engine::ParticleEmitter* p = pieces.Get()) p->Play();
  PlayClip(e, soundBreak);
  engine::GameObject* self = &gameObject();
  // The call holds a raw pointer to the object, so it must not outlive it.
  m_destroy = engine::Tweens::DelayedCall(
                  e, kBreakDelay, [&e, self] { e.Destroy(self); }, true)
                  .SetLink(*self);
}

void CageCS::OnDestroy() { Extentions::KillTween(m_destroy); }

}  // namespace game
