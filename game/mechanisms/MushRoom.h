#pragma once
/// A bounce pad: whatever lands on it makes it boing (`soundBound`); the ball is thrown up
/// with `mutiJump` times its own jump (whatever the side and the ball's status) and the cap
/// wobbles. It carries `Ijump`, so the ball's own jump does nothing on it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class MushRoom : public engine::Component, public Ijump {
 public:
  /// The cap's wobble: seconds, vibrato, randomness (degrees).
  static constexpr float kWobbleSeconds = 0.5f;
  static constexpr int kWobbleVibrato = 10;
  static constexpr float kWobbleRandomness = 90.0f;

  /// Factor of the ball's jump impulse (1.6 throws the ball about 5 units up; a jump is 2.5).
  float mutiJump = 1.6f;
  /// Clip of the bounce.
  std::string soundBound;
  /// The cap, which wobbles.
  engine::Ref<engine::Transform> tranfNam;
  /// The wobble.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
