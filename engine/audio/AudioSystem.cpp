/*
 * Maps clip names to back-end clips and shares a fixed set of channels between music, sources and
 * one-shots. Clip resolves and caches a name, then PlayMusic, PlayOneShot or PlayOn starts its id
 * on a channel. ChannelState keeps the volume before the master factor, so ApplyVolumes can
 * recompute every channel after a setting changes. A successful start stores a fresh serial, which
 * HandleOf gives out and the handle overloads compare.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : m_engine(engine), m_backend(std::move(backend)) {
  if (!m_backend) m_backend = std::make_unique<HeadlessAudioBackend>(kDefaultChannels);
  // At least one entry, so the music channel's state exists even if the back end reports no
  // channels.
  m_channels.resize(static_cast<std::size_t>(std::max(1, m_backend->channelCount())));
  m_channels[kMusicChannel].music = true;
  m_engine.AddSystem(this);
}

AudioSystem::~AudioSystem() { LeaveEngine(); }

std::unique_ptr<AudioBackend> AudioSystem::CreateDefaultBackend(bool headless, int channels) {
  if (headless) return std::make_unique<HeadlessAudioBackend>(channels);
  if (!platform::HasWorkerThreads()) {
    // A page opens its device at once (the browser starts it on the first touch or click).
    std::string error;
    if (auto direct = CreateSdlMixerBackend(channels, &error)) return direct;
    Log::Warning("Audio: no sound device (" + error + "); playing silently");
    return std::make_unique<HeadlessAudioBackend>(channels);
  }
  // The device opens on a worker while the first frames draw; without one it stays headless.
  return std::make_unique<DeferredAudioBackend>(
      channels, [](int count, std::string* error) { return CreateSdlMixerBackend(count, error); });
}

void AudioSystem::SetClipFolder(std::filesystem::path folder) {
  m_folder = std::move(folder);
  // Names resolve again against the new folder.
  m_clips.clear();
}

// The returned reference survives later insertions, since an unordered_map doesn't move its
// elements, but SetClipFolder clears the map and ends it.
const AudioClip& AudioSystem::Clip(std::string_view name) {
  auto it = m_clips.find(std::string(name));
  if (it != m_clips.end()) return it->second;
  AudioClip clip;
  clip.name = std::string(name);
  std::string error = "not found";
  if (!name.empty()) {
    const std::filesystem::path given(name);
    std::vector<std::filesystem::path> candidates;
    if (given.has_extension())
      candidates.push_back(m_folder / given);
    else
      for (const char* extension : kClipExtensions)
        candidates.push_back(m_folder / (std::string(name) + extension));
    for (const auto& file : candidates) {
      // With an error_code the check reports a bad path as false and doesn't throw.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      clip.id = m_backend->LoadClip(file, &error);
      if (clip.id >= 0) clip.length = m_backend->ClipLength(clip.id);
      // The first existing file decides: if the .ogg exists but fails to load, the .wav isn't
      // tried.
      break;
    }
  } else {
    error = "empty clip name";
  }
  // Logged once: the failed name stays in the map.
  if (!clip.valid())
    Log::Warning("Audio: clip \"" + std::string(name) + "\" in " + m_folder.string() + " cannot play (" +
                 error + ")");
  return m_clips.emplace(std::string(name), std::move(clip)).first->second;
}

// Returns the first idle channel no source holds, else the busy one with the lowest start count,
// or -1 when sources hold the whole pool. With channels 1 to 3 busy and started at 7, 5 and 9, it
// picks 2; if a source holds 2, it picks 1.
int AudioSystem::PickOneShotChannel() {
  int oldest = -1;
  for (int c = 1; c < static_cast<int>(m_channels.size()); ++c) {
    const ChannelState& s = m_channels[static_cast<std::size_t>(c)];
    if (s.held) continue;
    if (!m_backend->IsPlaying(c)) return c;
    if (oldest < 0 || s.started < m_channels[static_cast<std::size_t>(oldest)].started) oldest = c;
  }
  return oldest;
}

int AudioSystem::PlayOneShot(std::string_view clipName, float volume, float pitch) {
  const AudioClip& clip = Clip(clipName);
  if (!clip.valid() || !m_soundOn) return -1;
  const int channel = PickOneShotChannel();
  if (channel < 0) return -1;
  ChannelState& s = m_channels[static_cast<std::size_t>(channel)];
  // A counter orders the starts without ties, which two starts in one frame could have on a clock.
  s.started = ++m_startCounter;
  s.volume = volume;
  // Only the back end gets the product: volume 0.5 at sound volume 0.4 plays at 0.2, while
  // s.volume stays 0.5.
  if (!m_backend->Play(channel, clip.id, false, volume * soundVolume(), pitch)) return -1;
  s.serial = ++m_serialCounter;
  return channel;
}

void AudioSystem::PlayMusic(std::string_view clipName, bool loop, float volume) {
  if (clipName.empty()) {
    StopMusic();
    return;
  }
  const AudioClip& clip = Clip(clipName);
  m_channels[kMusicChannel].volume = volume;
  if (!clip.valid()) {
    StopMusic();
    return;
  }
  m_music = clip.name;
  if (m_backend->Play(kMusicChannel, clip.id, loop, volume * musicVolume(), 1.0f))
    m_channels[kMusicChannel].serial = ++m_serialCounter;
}

void AudioSystem::StopMusic() {
  m_backend->Stop(kMusicChannel);
  m_music.clear();
}

std::string AudioSystem::musicPlaying() const {
  // The name isn't cleared when a track ends by itself, so the back end decides whether it still
  // counts.
  return m_backend->IsPlaying(kMusicChannel) ? m_music : std::string();
}

void AudioSystem::ApplyVolumes() {
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) {
    const ChannelState& s = m_channels[static_cast<std::size_t>(c)];
    // A switch turned off sends volume 0 here and stops nothing.
    m_backend->SetVolume(c, s.volume * (s.music ? musicVolume() : soundVolume()));
  }
}

void AudioSystem::SetSoundVolume(float v) {
  m_soundVolume = std::clamp(v, 0.0f, 1.0f);
  ApplyVolumes();
}
void AudioSystem::SetMusicVolume(float v) {
  m_musicVolume = std::clamp(v, 0.0f, 1.0f);
  ApplyVolumes();
}
void AudioSystem::SetSoundOn(bool on) {
  m_soundOn = on;
  ApplyVolumes();
}
void AudioSystem::SetMusicOn(bool on) {
  m_musicOn = on;
  ApplyVolumes();
}

int AudioSystem::AcquireChannel() {
  for (int c = 1; c < static_cast<int>(m_channels.size()); ++c) {
    ChannelState& s = m_channels[static_cast<std::size_t>(c)];
    if (!s.held && !m_backend->IsPlaying(c)) {
      s.held = true;
      return c;
    }
  }
  // Every free channel is busy with one-shots: take the oldest.
  const int c = PickOneShotChannel();
  if (c >= 0) {
    // Silences the one-shot before handing over its channel, so the new holder can't mistake it
    // for its own sound.
    m_backend->Stop(c);
    m_channels[static_cast<std::size_t>(c)].held = true;
  }
  return c;
}

void AudioSystem::ReleaseChannel(int channel) {
  // Channel 0 is refused because music never holds a pool reservation.
  if (channel <= 0 || channel >= static_cast<int>(m_channels.size())) return;
  m_backend->Stop(channel);
  m_channels[static_cast<std::size_t>(channel)].held = false;
}

bool AudioSystem::PlayOn(int channel, const AudioClip& clip, bool loop, float volume, float pitch) {
  if (channel < 0 || channel >= static_cast<int>(m_channels.size()) || !clip.valid()) return false;
  ChannelState& s = m_channels[static_cast<std::size_t>(channel)];
  s.volume = volume;
  if (!m_backend->Play(channel, clip.id, loop, volume * (s.music ? musicVolume() : soundVolume()), pitch))
    return false;
  // Raised only after a successful start; from then on, handles to the channel's earlier sound no
  // longer match.
  s.serial = ++m_serialCounter;
  return true;
}

void AudioSystem::Stop(int channel) { m_backend->Stop(channel); }
bool AudioSystem::IsPlaying(int channel) const { return m_backend->IsPlaying(channel); }

void AudioSystem::SetChannelVolume(int channel, float volume) {
  if (channel < 0 || channel >= static_cast<int>(m_channels.size())) return;
  ChannelState& s = m_channels[static_cast<std::size_t>(channel)];
  s.volume = volume;
  m_backend->SetVolume(channel, volume * (s.music ? musicVolume() : soundVolume()));
}

SoundHandle AudioSystem::HandleOf(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(m_channels.size()) || !m_backend->IsPlaying(channel))
    return {};
  return {channel, m_channels[static_cast<std::size_t>(channel)].serial};
}

bool AudioSystem::IsPlaying(SoundHandle sound) const {
  // If a handle has channel 3 and serial 12, and a later start gave channel 3 serial 15, the
  // result is false although the channel is playing.
  return sound.valid() && sound.channel < static_cast<int>(m_channels.size()) &&
         m_channels[static_cast<std::size_t>(sound.channel)].serial == sound.serial &&
         m_backend->IsPlaying(sound.channel);
}

void AudioSystem::Stop(SoundHandle sound) {
  if (!IsPlaying(sound)) return;
  if (sound.channel == kMusicChannel)
    StopMusic();
  else
    m_backend->Stop(sound.channel);
}

void AudioSystem::Advance(float dt) { m_backend->Advance(dt); }

// Unscaled time keeps the clock in real seconds, whatever the game's time scale.
void AudioSystem::OnFrameBegin() { Advance(m_engine.time().unscaledDeltaTime); }

}  // namespace engine
