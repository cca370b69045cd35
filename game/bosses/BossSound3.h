#pragma once
/// Boss 3's clips: the boss's set and its walking loop.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/bosses/BossSound.h"

namespace game {

class BossSound3 : public BossSound {
 public:
  /// Looped while it walks.
  std::string soundMove;

  void Fields(engine::FieldVisitor& f) override {
    BossSound::Fields(f);
    f("soundMove", soundMove);
  }

  const std::string& SoundMove() const { return soundMove; }
};

}  // namespace game
