#pragma once
/// A platform a switch sends to a point and back. The moved transform `ob` is a child of
/// the switch's object, at home in its parent's origin; on, it slides to `endPoint` at
/// `speed`; off, it slides home when `MoveBack` allows, else it stops where it is. Each
/// move plays `soundMove` once.
#include <string>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Transform;
}

namespace game {

class AudioRecycle;

class MovePointSwitch : public engine::Component, public IOnOffSwitch {
 public:
  /// Where the platform goes when switched on (any object of the level).
  engine::Ref<engine::Transform> endPoint;
  /// The transform moved; home is its parent's origin.
  engine::Ref<engine::Transform> ob;
  /// World units per second.
  float speed = 2.0f;
  /// May go home when switched off.
  bool MoveBack = true;
  std::string soundMove;
  /// The pooled player of the last move sound (null without a sound manager).
  engine::Ref<game::AudioRecycle> audioRecycle;
  engine::TweenHandle tween;
  /// True while sent to the end point.
  bool status = false;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnOff(bool On) override;

  /// The end point in `ob`'s parent space (the end point may stand anywhere in the level).
  engine::Vec2 EndLocal() const;

 private:
  void Slide(engine::Vec2 to);
  void PlayMoveSound();
  /// The move sound started last; stopped only while it is still that sound.
  engine::SoundHandle m_sound;
};

}  // namespace game
