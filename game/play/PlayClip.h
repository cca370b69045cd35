#pragma once
/// One sound clip for a level object: through the sound manager when there is one, else
/// through the ball's sound seam; nothing when neither exists or the clip is empty. A sound
/// played through the sound manager belongs to the level in play (`engine::LevelRoot`), so
/// it stops when the level goes, even though the player lives on in the manager's pool.
#include <string>

#include "engine/level/LevelRoot.h"
#include "game/audio/SoundManager.h"
#include "game/ball/BallInterfaces.h"

namespace game {

/// Returns the sound manager's player (null through the seam or when nothing plays); a
/// looped one plays until the caller stops it or the level goes.
inline AudioRecycle* PlayClip(const std::string& clip, bool loop = false) {
  if (clip.empty()) return nullptr;
  if (SoundManager* sm = SoundManager::Existing()) {
    AudioRecycle* player = sm->PlaySound(clip, loop);
    if (player != nullptr) engine::LevelRoot::TieSound(player->sound());
    return player;
  }
  if (IBallSoundPlayer* s = BallSeams::sound.Get()) s->PlaySound(clip, loop);
  return nullptr;
}

}  // namespace game
