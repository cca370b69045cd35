#pragma once
/// One splash: a burst of droplets (its `ParticleEmitter`) sized by the power, and a sound
/// at the volume and pitch it is given. The water keeps a ring of these, made in advance.
#include <string_view>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

class WaterSplash : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> particles;
  /// Droplets of a splash of power 1 (at least 2 are shown).
  int dropsPerPower = 24;

  void Fields(engine::FieldVisitor& f) override {
    f("particles", particles);
    f("dropsPerPower", dropsPerPower);
  }
  void Awake() override;

  /// Shows the burst; plays `clip` (none when empty) at `volume` (0..1) and `pitch`.
  /// Returns the sound started, or an empty handle.
  engine::SoundHandle Play(float power, std::string_view clip, float volume, float pitch);
  /// Times this splash was shown.
  int plays() const { return m_plays; }

 private:
  int m_plays = 0;
};

}  // namespace game
