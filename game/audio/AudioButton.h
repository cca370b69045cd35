#pragma once
/// Plays a tagged sound when the button on its object is clicked.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"

namespace game {

class AudioButton : public engine::Component {
 public:
  SoundManager::SoundTag soundType = SoundManager::SoundTag::OnClick;
  engine::Ref<engine::Button> button;

  void Fields(engine::FieldVisitor& f) override { f("soundType", soundType); }
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId m_click = 0;
};

}  // namespace game
