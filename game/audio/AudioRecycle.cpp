/*
 * Runs one pooled player through a cycle: Play marks it busy and Return puts it back in the
 * manager's queue. A one-shot comes back through a delayed call set to the clip's length, a loop
 * through Stop, and either through Update once its sound handle is no longer valid. The m_inPool
 * flag lets only the first of these paths queue the player.
 */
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

void AudioRecycle::Update() {
  // A sound silenced from outside (its level went) frees the player at once.
  if (m_inPool || sound().valid()) return;
  Extentions::KillTween(tween);
  Return();
}

void AudioRecycle::OnDisable() { Extentions::KillTween(tween); }
void AudioRecycle::OnDestroy() { Extentions::KillTween(tween); }

void AudioRecycle::Init(game::SoundManager* manager) { soundManager = manager; }

void AudioRecycle::Play(const std::string& clip, bool isloop) {
  engine::AudioSource* src = audioSource.Get();
  if (!src) return;
  // A delayed call left from the previous clip would otherwise return the player in the middle of
  // this one.
  Extentions::KillTween(tween);
  m_inPool = false;
  src->loop = isloop;
  m_oneShot = {};
  if (isloop) {
    src->clip = clip;
    src->Play();
    return;
  }
  m_oneShot = src->PlayOneShot(clip);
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

engine::SoundHandle AudioRecycle::sound() const {
  if (m_inPool) return {};
  const engine::AudioSource* src = audioSource.Get();
  if (src == nullptr) return {};
  if (src->loop) return src->sound();
  engine::AudioSystem* audio = gameObject().engine().GetSystem<engine::AudioSystem>();
  return audio != nullptr && audio->IsPlaying(m_oneShot) ? m_oneShot : engine::SoundHandle{};
}

void AudioRecycle::Return() {
  if (m_inPool) return;
  // Set before the manager is told, so a second call in the same cycle stops at the check above.
  m_inPool = true;
  if (SoundManager* m = soundManager.Get()) m->ReturnToPool(*this);
}

}  // namespace game
