#pragma once
/// An elevator: switched on it travels to `endPoint` at `speed`; switched off it travels
/// back to where it started when `CanBack` allows, else it stops dead. Its own sound source
/// runs while it travels (when the player's sound is on) and stops on arrival.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Transform;
class AudioSource;
}  // namespace engine

namespace game {

class ElevatorCS : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<engine::Transform> endPoint;
  /// World units per second.
  float speed = 2.0f;
  /// May travel back when switched off.
  bool CanBack = true;
  /// The elevator's own sound (a loop), played while it travels.
  engine::Ref<engine::AudioSource> audioSource;
  engine::TweenHandle tween;
  /// True from the first switch on, as long as it may still come back.
  bool status = false;
  /// World position on the first frame.
  engine::Vec3 pointStart{};
  /// Where it travels now.
  engine::Vec3 pointTarget{};

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnOff(bool On) override;

 private:
  void Travel(engine::Vec3 to);
  void StopSound();
};

}  // namespace game
