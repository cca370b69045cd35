#pragma once
/// An object with two heights: up at its height on the first frame, down one unit below,
/// over 0.4 s. `Switch(true)` raises it, `Switch(false)` lowers it. As a switch target,
/// on lowers it (opening the way it blocked) and off raises it again.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Transform;
}

namespace game {

class MoveObject : public engine::Component, public IOnOffSwitch {
 public:
  /// Seconds a move takes.
  static constexpr float kMoveTime = 0.4f;
  /// How far down it goes, world units.
  static constexpr float kDrop = 1.0f;

  /// The transform moved (this object's when unset).
  engine::Ref<engine::Transform> ob;
  /// `ob`'s world y on the first frame.
  float dirY = 0.0f;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Up (true) or down (false).
  void Switch(bool u);
  void OnOff(bool On) override { Switch(!On); }
};

}  // namespace game
