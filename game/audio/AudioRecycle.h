#pragma once
/// One pooled sound player of the `SoundManager`: busy while its one-shot plays (until the
/// clip's length has passed, real time) or while its loop runs (until `Stop`), idle in the
/// manager's pool otherwise. Returning to the pool twice is ignored, so a caller that stops
/// a player whose one-shot already ended cannot hand it out twice. A sound silenced from
/// outside (its level went, see `engine::LevelRoot`) returns the player at the next frame.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class SoundManager;

class AudioRecycle : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  /// The pending return to the pool.
  engine::TweenHandle tween;
  engine::Ref<game::SoundManager> soundManager;

  void Fields(engine::FieldVisitor& f) override { f("audioSource", audioSource); }
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(game::SoundManager* manager);
  /// Plays `clip` once (back to the pool after its length) or looped (until `Stop`).
  void Play(const std::string& clip, bool isloop);
  /// Stops the sound and returns to the pool.
  void Stop();
  /// Idle in the pool.
  bool InPool() const { return m_inPool; }
  /// The sound it plays now (invalid when idle or silent).
  engine::SoundHandle sound() const;

 private:
  friend class SoundManager;
  void Return();
  bool m_inPool = false;
  engine::SoundHandle m_oneShot;
};

}  // namespace game
