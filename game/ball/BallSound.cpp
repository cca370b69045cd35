#include "game/ball/BallSound.h"

#include "game/audio/PlayClip.h"

namespace game {

void BallSound::PlaySound(std::string_view clip) { PlayClip(clip); }

}  // namespace game
