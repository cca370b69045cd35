#include "game/audio/AudioRecycle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"

namespace game {

void AudioRecycle::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) audioSource = &gameObject().AddComponent<engine::AudioSource>();
}

void AudioRecycle::OnDisable() { Extentions::KillTween(tween); }
void AudioRecycle::OnDestroy() { Extentions::KillTween(tween); }

void AudioRecycle::Init(game::SoundManager* manager) { soundManager = manager; }

void AudioRecycle::Play(const std::string& clip, bool isloop) {
  engine::AudioSource* src = audioSource.Get();
  if (!src) return;
  Extentions::KillTween(tween);
  m_inPool = false;
  src->loop = isloop;
  if (isloop) {
    src->clip = clip;
    src->Play();
    return;
  }
  src->PlayOneShot(clip);
  float length = 0.0f;
  if (engine::AudioSystem* audio = gameObject().engine().GetSystem<engine::AudioSystem>())
    length = audio->Clip(clip).length;
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), length, [this] { Return(); }, true)
              .SetLink(gameObject());
}

void AudioRecycle::Stop() {
  Extentions::KillTween(tween);
  if (engine::AudioSource* src = audioSource.Get()) src->Stop();
  Return();
}

void AudioRecycle::Return() {
  if (m_inPool) return;
  m_inPool = true;
  if (SoundManager* m = soundManager.Get()) m->ReturnToPool(*this);
}

}  // namespace game
