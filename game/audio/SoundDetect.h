#pragma once
/// Plays its source once when a collider whose object is named "SoundDetect" enters its
/// trigger, if sound is on.

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class SoundDetect : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  static constexpr const char* kDetectorName = "SoundDetect";

  void Fields(engine::FieldVisitor& f) override { f("audioSource", audioSource); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
