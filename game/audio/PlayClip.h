#pragma once
/// One sound clip, once and not looping: through the sound manager when there is one (it
/// honours the record's sound switch), else straight through the engine's sound system
/// (which honours its own); nothing when neither exists or the clip is empty. The ball and
/// the level objects play their clips here.
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundManager.h"

namespace game {

inline void PlayClip(std::string_view clip) {
  if (clip.empty()) return;
  if (SoundManager* sm = SoundManager::Existing()) {
    sm->PlaySound(std::string(clip), false);
    return;
  }
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->PlayOneShot(clip);
}

}  // namespace game
