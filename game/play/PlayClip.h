#pragma once
/// One sound clip for a level object: through the sound manager when there is one, else
/// through the ball's sound seam; nothing when neither exists or the clip is empty.
#include <string>

#include "game/audio/SoundManager.h"
#include "game/ball/BallInterfaces.h"

namespace game {

inline void PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundManager* sm = SoundManager::Existing()) {
    sm->PlaySound(clip, false);
    return;
  }
  if (IBallSoundPlayer* s = BallSeams::sound.Get()) s->PlaySound(clip, false);
}

}  // namespace game
