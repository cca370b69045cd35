/*
 * Shows a burst of particles sized by power and, when the sound arguments are usable, starts a
 * one-shot clip. The two halves are independent: a missing emitter does not silence the clip, and
 * a rejected clip does not hide the droplets.
 */
#include "game/props/WaterSplash.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/level/LevelRoot.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

void WaterSplash::Awake() {
  if (!particles) particles = GetComponent<engine::ParticleEmitter>();
}

engine::SoundHandle WaterSplash::Play(float power, std::string_view clip, float volume, float pitch) {
  ++m_plays;
  if (engine::ParticleEmitter* p = particles.Get()) {
    // With 24 drops per power, power 0.5 gives 12; power 0.05 gives 1.2, which rounds to 1 and is
    // raised to 2.
    const int drops = std::max(2, static_cast<int>(std::lround(power * static_cast<float>(dropsPerPower))));
    p->Emit(drops);
  }
  engine::SoundHandle sound;
  // A NaN volume would pass through the clamp below unchanged, so non-finite values end here with
  // an empty handle.
  if (clip.empty() || !std::isfinite(volume) || !std::isfinite(pitch) || pitch <= 0.0f) return sound;
  engine::Engine& e = gameObject().engine();
  if (auto* audio = e.GetSystem<engine::AudioSystem>()) {
    sound = audio->HandleOf(audio->PlayOneShot(clip, std::clamp(volume, 0.0f, 1.0f), pitch));
    engine::LevelRoot::TieSound(e, sound, &gameObject());
  }
  return sound;
}

}  // namespace game
