#include "game/ball/BallSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/level/LevelRoot.h"
#include "game/ball/BallInterfaces.h"

namespace game {

void BallSound::PlaySound(std::string_view clip) {
  if (clip.empty()) return;
  if (IBallSoundPlayer* player = BallSeams::sound.Get()) {
    player->PlaySound(clip, false);
    return;
  }
  // The ball is part of its level: the sound stops when the level goes.
  if (engine::AudioSystem* audio = engine::AudioSystem::Current())
    engine::LevelRoot::TieSound(audio->HandleOf(audio->PlayOneShot(clip)));
}

}  // namespace game
