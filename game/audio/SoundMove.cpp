/*
 * Drives a contact noise from the body's speed: each stay callback starts a silent source above
 * the limit and stops it otherwise, so a speed of exactly 1.0 is silent.
 */
#include "game/audio/SoundMove.h"

#include "game/audio/SoundManager.h"

namespace game {

void SoundMove::OnCollisionStay2D(const engine::Collision2D&) {
  engine::AudioSource* src = audioSource.Get();
  engine::Rigidbody2D* body = rg2d.Get();
  if (!src || !body) return;
  if (body->velocity().Length() > kMinSpeed) {
    if (!src->isPlaying() && SoundManager::OnSound()) src->Play();
  } else {
    src->Stop();
  }
}

void SoundMove::OnCollisionExit2D(const engine::Collision2D&) {
  if (engine::AudioSource* src = audioSource.Get()) src->Stop();
}

}  // namespace game
