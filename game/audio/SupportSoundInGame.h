#pragma once
/// The level's ambient sounds: 2 s after `PlaySound`, then every 5 to 10 s (real time), one
/// random clip of the current sound theme plays once.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundTheme.h"

namespace game {

class SupportSoundInGame : public engine::Component {
 public:
  /// The theme whose ambient list plays (taken from the sound manager at `PlaySound`).
  const SoundTheme* soundTheme = nullptr;
  engine::TweenHandle tween;
  /// The level has a boss: no ambient sounds (set by the level controller).
  bool bossLevel = false;

  static constexpr float kFirstDelay = 2.0f;
  static constexpr float kMinGap = 5.0f;
  static constexpr float kMaxGap = 10.0f;

  void Fields(engine::FieldVisitor&) override {}
  void OnDisable() override;
  void OnDestroy() override;

  /// Starts the ambient sounds; nothing in a boss level or without a sound theme.
  void PlaySound();

 private:
  void Step();
};

}  // namespace game
