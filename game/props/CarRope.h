#pragma once
/// A car held on its rope by locked wheels: both wheel bodies are static until a switch turns
/// it on, then dynamic, so the car rolls, with `soundMove` looping; off locks them again and
/// stops the sound. Only a change does anything. The loop also stops when the car is
/// disabled or destroyed (a retry must not leave it rolling on in the speakers).
#include <string>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class AudioRecycle;

class CarRope : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<engine::Rigidbody2D> wheelR;
  engine::Ref<engine::Rigidbody2D> wheelL;
  std::string soundMove;
  /// Rolling.
  bool status = false;
  /// The pooled player of the rolling loop (null when none plays).
  engine::Ref<game::AudioRecycle> curAudio;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnOff(bool On) override;

 private:
  void SetWheels(bool rolling);
  void StopSound();
  engine::SoundHandle m_sound;
};

}  // namespace game
