/*
 * Plays the source when the entering collider's object has the detector name and sound is on;
 * other colliders are ignored.
 */
#include "game/audio/SoundDetect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundManager.h"

namespace game {

void SoundDetect::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name() != kDetectorName || !SoundManager::OnSound()) return;
  if (engine::AudioSource* src = audioSource.Get()) src->Play();
}

}  // namespace game
