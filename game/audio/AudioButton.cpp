#include "game/audio/AudioButton.h"

#include "engine/core/GameObject.h"

namespace game {

void AudioButton::Awake() {
  button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get())
    m_click = b->onClick.Subscribe([this] {
      if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound(soundType);
    });
}

void AudioButton::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(m_click);
}

}  // namespace game
