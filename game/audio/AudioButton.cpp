/*
 * Subscribes a click handler on waking and removes it on destruction, because the handler captures
 * this component and must not outlive it. A click without a sound manager is silent.
 */
#include "game/audio/AudioButton.h"

#include "engine/core/GameObject.h"

namespace game {

void AudioButton::Awake() {
  button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get())
    m_click = b->onClick.Subscribe([this] {
      SoundManager* sm = SoundManager::Instance();
      if (sm == nullptr) return;
      if (clip.empty())
        sm->PlaySound(soundType);
      else
        sm->PlaySound(clip, false);
    });
}

void AudioButton::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(m_click);
}

}  // namespace game
