#include "game/ball/BallSound.h"

#include "engine/audio/AudioSystem.h"
#include "game/ball/BallInterfaces.h"

namespace game {

void BallSound::PlaySound(engine::Engine& engine, std::string_view clip) {
  if (clip.empty()) return;
  if (IBallSoundPlayer* player = BallSeams::sound.Get()) {
    player->PlaySound(clip, false);
    return;
  }
  if (auto* audio = engine.GetSystem<engine::AudioSystem>()) audio->PlayOneShot(clip);
}

}  // namespace game
