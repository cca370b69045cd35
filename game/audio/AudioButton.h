#pragma once
/// Plays a tagged sound (or the named `clip`, when set) when the button on its object is
/// clicked, through the sound manager, so the player's sound switch holds.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"

namespace game {

class AudioButton : public engine::Component {
 public:
  SoundManager::SoundTag soundType = SoundManager::SoundTag::OnClick;
  /// A clip of its own instead of the tag's ("star_tap"); "" plays the tag's.
  std::string clip;
  engine::Ref<engine::Button> button;

  void Fields(engine::FieldVisitor& f) override {
    f("soundType", soundType);
    f("clip", clip);
  }
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId m_click = 0;
};

}  // namespace game
