#pragma once
/// What the sound system needs from a mixer: load clips, play them on numbered channels,
/// stop them and ask whether they still play. `SdlMixerBackend` plays through SDL2_mixer;
/// `HeadlessAudioBackend` plays nothing and records every request (tests, no-display runs).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A loaded clip as the back end knows it; -1 is "no clip".
using ClipId = int;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Loads a WAV or OGG file; -1 (with `error`) when it cannot be read.
  virtual ClipId LoadClip(const std::filesystem::path& file, std::string* error) = 0;
  /// Length of a loaded clip in seconds (0 when unknown).
  virtual float ClipLength(ClipId clip) const = 0;
  /// Number of channels that can play at once (set when the back end opens).
  virtual int channelCount() const = 0;
  /// Starts `clip` on `channel`, replacing what played there. `volume` 0..1, `pitch` as a
  /// speed factor (1 = as recorded, 2 = an octave up). False when the channel or clip is bad.
  virtual bool Play(int channel, ClipId clip, bool loop, float volume, float pitch) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  /// Advances back ends that keep their own clock (headless), real seconds.
  virtual void Advance(float /*dt*/) {}
  /// Short name for logs ("sdl_mixer", "headless").
  virtual const char* name() const = 0;
};

/// One request the headless back end received.
struct PlayRecord {
  std::string file;  ///< file name without folder ("onClick.wav")
  int channel = -1;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
};

/// Plays nothing; keeps the list of what was played and runs each channel on its own clock,
/// so `IsPlaying` turns false when the clip's length has passed.
class HeadlessAudioBackend final : public AudioBackend {
 public:
  explicit HeadlessAudioBackend(int channels = 32);
  ClipId LoadClip(const std::filesystem::path& file, std::string* error) override;
  float ClipLength(ClipId clip) const override;
  int channelCount() const override { return static_cast<int>(m_channels.size()); }
  bool Play(int channel, ClipId clip, bool loop, float volume, float pitch) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void Advance(float dt) override;
  const char* name() const override { return "headless"; }

  /// Every `Play` in order.
  const std::vector<PlayRecord>& played() const { return m_played; }
  void ClearPlayed();
  /// What plays now: indices into `played()` of the sounds still sounding, by channel
  /// (a sound from before the last `ClearPlayed` is left out).
  std::vector<std::size_t> Playing() const;
  /// Volume of a channel's current sound (0 when silent).
  float volume(int channel) const;

 private:
  struct Clip {
    std::string file;
    float length = 0;
  };
  struct Channel {
    ClipId clip = -1;
    float left = 0;  // seconds still to play
    bool loop = false;
    float volume = 0;
    std::size_t record = 0;  // its entry in m_played, +1 (0: cleared since)
  };
  std::vector<Clip> m_clips;
  std::vector<Channel> m_channels;
  std::vector<PlayRecord> m_played;
};

/// SDL2_mixer, opened at 44.1 kHz stereo. Null (with `error`) when no audio device opens.
std::unique_ptr<AudioBackend> CreateSdlMixerBackend(int channels, std::string* error);

}  // namespace engine
