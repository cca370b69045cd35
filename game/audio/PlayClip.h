#pragma once
/// One sound clip for the ball or a level object: through the sound manager when there is one
/// (it honours the record's sound switch), else straight through the engine's sound system
/// (which honours its own); nothing when neither exists or the clip is empty. The sound
/// belongs to the level in play (`engine::LevelRoot`), so it stops when the level goes, even
/// though a pooled player lives on in the manager's pool.
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelRoot.h"
#include "game/audio/SoundManager.h"

namespace game {

/// Returns the sound manager's player (null without a manager or when nothing plays); a
/// looped one plays until the caller stops it or the level goes. Without a manager the clip
/// plays once even when a loop was asked (there is no player to stop it with).
inline AudioRecycle* PlayClip(engine::Engine& engine, std::string_view clip, bool loop = false) {
  if (clip.empty()) return nullptr;
  if (SoundManager* sm = SoundManager::Existing()) {
    AudioRecycle* player = sm->PlaySound(std::string(clip), loop);
    if (player != nullptr) engine::LevelRoot::TieSound(engine, player->sound());
    return player;
  }
  if (auto* audio = engine.GetSystem<engine::AudioSystem>())
    engine::LevelRoot::TieSound(engine, audio->HandleOf(audio->PlayOneShot(clip)));
  return nullptr;
}

}  // namespace game
