#pragma once
/// A plank that gives way: when the ball lands on its top it blinks for about `timeDrop`
/// seconds and then falls (its body turns dynamic). A touch from the side, or anything but
/// the ball, does nothing; landings during the blink are ignored. When the ball revives
/// (`ReLife`) the plank is armed again (its `ListenToReLife` puts it back in place), so a
/// revived ball never finds the way gone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/ball/SupportAngle.h"
#include "game/frame/EventStruct.h"

namespace game {

class DropWooden : public engine::Component {
 public:
  /// Length of one blink leg, seconds.
  static constexpr float kBlinkLeg = 0.05f;
  /// Alpha at the dim end of a blink.
  static constexpr float kBlinkAlpha = 0.4f;

  /// The plank's body (this object's when unset): static until it falls.
  engine::Ref<engine::Rigidbody2D> body;
  /// Seconds of warning before the fall, 0 or more.
  float timeDrop = 1.0f;
  /// Where top turns into side; without one the split is 45 / 45 degrees.
  engine::Ref<SupportAngle> supperAngle;
  /// The plank's art, blinked.
  engine::Ref<engine::SpriteRenderer> img;
  /// True from the landing that starts the blink until the plank is armed again.
  bool IsDrop = false;
  /// The blink.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Arms the plank again: static, opaque, not dropping.
  void SetUpReLife(const EventStruct::ReLife& e);

  /// Blink legs for `timeDrop` (a leg is `kBlinkLeg` seconds; 0: the plank falls at once).
  int BlinkLegs() const;

 private:
  void Fall();
  void Arm();
};

}  // namespace game
