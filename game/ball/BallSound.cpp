#include "game/ball/BallSound.h"

#include "engine/audio/AudioSystem.h"
#include "game/ball/BallInterfaces.h"

namespace game {

void BallSound::PlaySound(std::string_view clip) {
  if (clip.empty()) return;
  if (IBallSoundPlayer* player = BallSeams::sound.Get()) {
    player->PlaySound(clip, false);
    return;
  }
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->PlayOneShot(clip);
}

}  // namespace game
