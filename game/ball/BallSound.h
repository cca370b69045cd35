#pragma once
/// The ball's sound clips. Each plays once, not looping, through `PlayClip`: the sound
/// manager when there is one, else straight through the engine's sound system; with
/// neither, nothing plays. The sound belongs to the level in play (`engine::LevelRoot`).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class BallSound : public engine::Component {
 public:
  std::string soundJump;
  std::string soundHit;
  std::string soundWin;
  std::string soundDie;

  void Fields(engine::FieldVisitor& f) override {
    f("soundJump", soundJump);
    f("soundHit", soundHit);
    f("soundWin", soundWin);
    f("soundDie", soundDie);
  }

  const std::string& SoundJump() const { return soundJump; }
  const std::string& SoundHit() const { return soundHit; }
  const std::string& SoundWin() const { return soundWin; }
  const std::string& SoundDie() const { return soundDie; }

  /// Plays `clip` once in `engine`; an empty name plays nothing.
  static void PlaySound(engine::Engine& engine, std::string_view clip);
};

}  // namespace game
