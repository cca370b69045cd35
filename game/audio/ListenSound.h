#pragma once
/// An always-playing source (a level's ambience loop) that follows the sound switch: it
/// plays on its first frame when sound is on and answers `ChangeSound` while enabled.

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/EventStruct.h"

namespace game {

class ListenSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void Fields(engine::FieldVisitor& f) override { f("audioSource", audioSource); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnChangeSound(const EventStruct::ChangeSound& e);

 private:
  void Set(bool on);
};

}  // namespace game
