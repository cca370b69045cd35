#pragma once
/// A sound player on an object: a clip by name (see AudioSystem.h), loop, volume and pitch.
/// While it plays it holds one channel of the pool; it lets go when stopped, finished,
/// disabled or destroyed. `PlayOneShot` fires a clip on a free pool channel without
/// disturbing the source's own sound; stopping, disabling or destroying the source silences
/// those one-shots too, so nothing a source started outlives it. With `music` set the source
/// plays on the music channel and follows the music volume instead of the sound volume.

#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// Clip name ("onClick") or file name in the clip folder ("onClick.wav").
  std::string clip;
  bool loop = false;
  /// 0..1, times the master sound (or music) volume.
  float volume = 1.0f;
  /// Playback speed factor, 0.25..4 (1 = as recorded).
  float pitch = 1.0f;
  /// Plays when enabled.
  bool playOnAwake = false;
  /// Plays on the music channel with the music volume.
  bool music = false;
  bool mute = false;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Starts `clip` from its beginning. Nothing plays for a missing clip or without a sound
  /// system.
  void Play();
  /// Stops the source's own sound and the one-shots it started.
  void Stop();
  /// True while the source's own sound plays.
  bool isPlaying() const;
  /// Plays `clipName` once on a free pool channel at `volumeScale` times `volume`. Returns
  /// that sound (invalid when nothing plays).
  SoundHandle PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  /// Applies a changed `volume` or `mute` to the sound playing now.
  void RefreshVolume();
  /// The channel held now (-1 none).
  int channel() const { return m_channel; }
  /// The source's own sound while it plays (invalid otherwise).
  SoundHandle sound() const;

 private:
  float EffectiveVolume() const { return mute ? 0.0f : volume; }
  void StopOwn();
  int m_channel = -1;
  std::vector<SoundHandle> m_oneShots;  // started here and maybe still playing
};

}  // namespace engine
