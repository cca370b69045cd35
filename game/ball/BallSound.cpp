#include "game/ball/BallSound.h"

#include "game/audio/PlayClip.h"

namespace game {

// PlayClip ties the sound to the level in play, so it stops when the level goes.
void BallSound::PlaySound(engine::Engine& engine, std::string_view clip) { PlayClip(engine, clip); }

}  // namespace game
