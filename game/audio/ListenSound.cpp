/*
 * Starts or stops one source to match the sound switch: Start reads the current setting, then
 * ChangeSound events carry later changes through Set. The listener is registered only while the
 * component is enabled.
 */
#include "game/audio/ListenSound.h"

#include "game/audio/SoundManager.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void ListenSound::Start() { Set(SoundManager::OnSound()); }
void ListenSound::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &ListenSound::OnChangeSound);
}
void ListenSound::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &ListenSound::OnChangeSound);
}
void ListenSound::OnChangeSound(const EventStruct::ChangeSound& e) { Set(e.On); }

void ListenSound::Set(bool on) {
  engine::AudioSource* src = audioSource.Get();
  if (!src) return;
  if (on)
    src->Play();
  else
    src->Stop();
}

}  // namespace game
