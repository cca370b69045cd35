/*
 * Plays one clip on a channel borrowed from the AudioSystem and tracks the one-shots it fires by
 * handle. Each operation looks the system up anew and does nothing useful without one. The shared
 * state is m_channel: -1 means nothing is held, 0 is the music channel, and a higher number is a
 * pool channel that StopOwn must give back. Update polls for the end of a pooled sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& f) {
  f("clip", clip);
  f("loop", loop);
  f("volume", volume);
  f("pitch", pitch);
  f("playOnAwake", playOnAwake);
  f("music", music);
  f("mute", mute);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // A finished one-time sound gives its channel back to the pool.
  if (m_channel > 0 && !isPlaying()) StopOwn();
}

void AudioSource::Play() {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (!audio) return;
  const AudioClip& c = audio->Clip(clip);
  if (!c.valid()) return;
  if (music) {
    // Gives back a held pool channel first; overwriting m_channel alone would leave it reserved.
    StopOwn();
    m_channel = AudioSystem::kMusicChannel;
  } else if (m_channel <= 0) {
    // A source that already holds a pool channel skips this and restarts its clip there.
    m_channel = audio->AcquireChannel();
    if (m_channel < 0) return;
  }
  audio->PlayOn(m_channel, c, loop, EffectiveVolume(), pitch);
}

void AudioSource::Stop() {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (audio)
    for (const SoundHandle& h : m_oneShots) audio->Stop(h);
  m_oneShots.clear();
  StopOwn();
}

void AudioSource::StopOwn() {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (!audio || m_channel < 0) {
    m_channel = -1;
    return;
  }
  if (m_channel == AudioSystem::kMusicChannel)
    audio->Stop(m_channel);
  else
    audio->ReleaseChannel(m_channel);
  m_channel = -1;
}

bool AudioSource::isPlaying() const {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  return audio && m_channel >= 0 && audio->IsPlaying(m_channel);
}

SoundHandle AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (!audio || mute) return {};
  // Forgets ended sounds, so the list doesn't grow with each shot fired.
  std::erase_if(m_oneShots, [audio](const SoundHandle& h) { return !audio->IsPlaying(h); });
  // When nothing starts, the -1 passes through HandleOf as an invalid handle, which isn't stored.
  const SoundHandle h = audio->HandleOf(audio->PlayOneShot(clipName, volume * volumeScale, pitch));
  if (h.valid()) m_oneShots.push_back(h);
  return h;
}

SoundHandle AudioSource::sound() const {
  auto* audio = gameObject().engine().GetSystem<AudioSystem>();
  return audio && m_channel >= 0 ? audio->HandleOf(m_channel) : SoundHandle{};
}

void AudioSource::RefreshVolume() {
  if (auto* audio = gameObject().engine().GetSystem<AudioSystem>(); audio && m_channel >= 0)
    audio->SetChannelVolume(m_channel, EffectiveVolume());
}

}  // namespace engine
