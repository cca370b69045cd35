#pragma once
/// A sliding or rolling noise: plays while the body touches something and moves faster
/// than 1 unit per second (sound on), stops when it slows down or the contact ends.

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class SoundMove : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Rigidbody2D> rg2d;
  /// Speed above which the noise plays, world units per second.
  static constexpr float kMinSpeed = 1.0f;

  void Fields(engine::FieldVisitor& f) override {
    f("audioSource", audioSource);
    f("rg2d", rg2d);
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
};

}  // namespace game
