#pragma once
/// The sound system: one mixer back end, the clip folder, clips loaded once by name, a pool
/// of channels shared by one-shot players and `AudioSource`s, and one music channel.
///
/// A clip name like "onClick" is looked up in the clip folder as "onClick.ogg" (what the
/// build ships), then "onClick.wav"; a name with an extension is used as given. A clip that
/// cannot be found or read plays nothing and is logged once. Channel 0 is kept for music;
/// the others form the pool. A one-shot takes a free pool channel, or, when all are busy,
/// the one-shot channel that started longest ago (a looping source's channel is never taken).
/// Every start on a channel gets a new serial, so a `SoundHandle` names one sound, not
/// whatever its channel plays later: stopping a handle whose sound ended leaves the
/// channel's next sound alone.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundHandle.h"
#include "engine/core/Engine.h"

namespace engine {

/// A clip known to the sound system; `id` -1 when it could not be loaded.
struct AudioClip {
  std::string name;
  ClipId id = -1;
  float length = 0;  ///< seconds
  bool valid() const { return id >= 0; }
};

class AudioSystem : public EngineSystem {
 public:
  /// The default number of channels (1 music + 31 pooled).
  static constexpr int kDefaultChannels = 32;
  /// The channel kept for music.
  static constexpr int kMusicChannel = 0;
  /// What a clip name without an extension may end in, in the order tried.
  static constexpr const char* kClipExtensions[] = {".ogg", ".wav"};

  /// Joins `engine`'s frame; its sources find it as `engine.GetSystem<AudioSystem>()` (an
  /// engine without one plays nothing). A null back end is replaced by a headless one.
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Headless: the headless back end. Else the real mixer, opened on a worker thread so the
  /// first frame does not wait; requests made before it opens start when it does. When no
  /// device opens it stays headless (logged). See DeferredAudioBackend.
  static std::unique_ptr<AudioBackend> CreateDefaultBackend(bool headless, int channels = kDefaultChannels);

  /// Folder that holds the clip files.
  void SetClipFolder(std::filesystem::path folder);
  const std::filesystem::path& clipFolder() const { return m_folder; }
  /// The clip of a name, loaded on first use. Never null; invalid when missing.
  const AudioClip& Clip(std::string_view name);

  /// Plays a clip once on a pool channel. Returns the channel, or -1 when nothing plays
  /// (missing clip, sound muted). `volume` 0..1 times the sound volume.
  int PlayOneShot(std::string_view clip, float volume = 1.0f, float pitch = 1.0f);
  /// Music on its own channel, replacing the music playing; an empty name stops music.
  void PlayMusic(std::string_view clip, bool loop = true, float volume = 1.0f);
  void StopMusic();
  /// Name of the clip on the music channel while it plays ("" none).
  std::string musicPlaying() const;

  /// Master volumes 0..1 and switches (the settings page's music and sound switches).
  void SetSoundVolume(float v);
  void SetMusicVolume(float v);
  void SetSoundOn(bool on);
  void SetMusicOn(bool on);
  float soundVolume() const { return m_soundOn ? m_soundVolume : 0.0f; }
  float musicVolume() const { return m_musicOn ? m_musicVolume : 0.0f; }
  bool soundOn() const { return m_soundOn; }
  bool musicOn() const { return m_musicOn; }

  // Channels for sources. A held channel is not given to one-shots until released.
  /// A free pool channel held for a source, or -1 when every channel is held.
  int AcquireChannel();
  void ReleaseChannel(int channel);
  /// Plays on a channel the caller holds (or the music channel); false when nothing plays.
  bool PlayOn(int channel, const AudioClip& clip, bool loop, float volume, float pitch);
  void Stop(int channel);
  bool IsPlaying(int channel) const;
  void SetChannelVolume(int channel, float volume);

  // Single sounds.
  /// The sound playing on `channel` now (invalid when it is silent or out of range):
  /// `HandleOf(PlayOneShot(...))` names the one-shot just started.
  SoundHandle HandleOf(int channel) const;
  /// True while that very sound plays (false once its channel went silent or moved on).
  bool IsPlaying(SoundHandle sound) const;
  /// Stops that sound if it still plays; a later sound on its channel is left alone. A
  /// source holding the channel keeps it until it notices the silence.
  void Stop(SoundHandle sound);

  /// Advances the back end's clock (headless), real seconds.
  void Advance(float dt);
  void OnFrameBegin() override;

  AudioBackend& backend() { return *m_backend; }
  int channelCount() const { return m_backend->channelCount(); }

 private:
  int PickOneShotChannel();
  void ApplyVolumes();

  Engine& m_engine;
  std::unique_ptr<AudioBackend> m_backend;
  std::filesystem::path m_folder;
  std::unordered_map<std::string, AudioClip> m_clips;
  struct ChannelState {
    bool held = false;  // by a source
    bool music = false;
    std::uint64_t started = 0;  // one-shot start order
    std::uint64_t serial = 0;   // of the last sound started here
    float volume = 1;           // before master volumes
  };
  std::vector<ChannelState> m_channels;
  std::uint64_t m_startCounter = 0;
  std::uint64_t m_serialCounter = 0;
  std::string m_music;
  float m_soundVolume = 1, m_musicVolume = 1;
  bool m_soundOn = true, m_musicOn = true;
};

}  // namespace engine
