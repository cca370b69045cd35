#pragma once
/// An arm a switch swings: on, it turns (local) to `endPoint` in 0.5 s; off, back to its
/// rest pose when `moveBack` allows, else it stays. Each swing plays `soundMove` once,
/// stopping the previous one; the sound and the swing stop when it is disabled or destroyed.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
template <>
struct EnumNames<RotateMode> {
  static constexpr std::array<std::pair<RotateMode, std::string_view>, 2> names{
      {{RotateMode::Fast, "Fast"}, {RotateMode::FastBeyond360, "FastBeyond360"}}};
};
}  // namespace engine

namespace game {

class AudioRecycle;

class WoolSwivel2 : public engine::Component, public IOnOffSwitch {
 public:
  static constexpr float kSwingTime = 0.5f;

  /// Euler angles (degrees) of the swung pose, local.
  engine::Vec3 endPoint{0.0f, 0.0f, 0.0f};
  engine::RotateMode mode = engine::RotateMode::Fast;
  std::string soundMove;
  bool statusOn = false;
  engine::Ref<game::AudioRecycle> audioRecycle;
  /// Swings back when switched off.
  bool moveBack = true;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnOff(bool On) override;

 private:
  void Swing(engine::Vec3 to);
  void StopSound();
  engine::SoundHandle m_sound;
};

}  // namespace game
