#pragma once
/// A boss's clips: the hard landing, a stomp that takes a heart, the start of a stun and
/// the death ("" plays nothing).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class BossSound : public engine::Component {
 public:
  std::string soundAttack;
  std::string soundGetHit;
  std::string soundShock;
  std::string soundDie;

  void Fields(engine::FieldVisitor& f) override;

  const std::string& SoundAttack() const { return soundAttack; }
  const std::string& SoundGetHit() const { return soundGetHit; }
  const std::string& SoundShock() const { return soundShock; }
  const std::string& SoundDie() const { return soundDie; }
};

}  // namespace game
