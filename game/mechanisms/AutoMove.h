#pragma once
/// A ping-pong mover: it travels between where it was made and `endPoint` for ever, at
/// `speed` with the ease `easeType`. Landing on anything below it (the ball, a box, the
/// ground) turns it back at once, so a descending mover never crushes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class SupportAngle;

class AutoMove : public engine::Component {
 public:
  engine::Ref<engine::Transform> endPoint;
  /// World units per second.
  float speed = 2.0f;
  /// An ease of the tweening library by name ("Linear", "InOutSine", ...).
  std::string easeType = "Linear";
  /// Split angles of the side test (45 and 45 without one).
  engine::Ref<game::SupportAngle> spAngle;
  /// World position when made.
  engine::Vec3 pointStart{};
  /// Starts moving on the first frame.
  bool MoveStart = true;
  engine::TweenHandle tween;
  engine::Vec3 pointTarget{};

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Moves towards `pointTarget`, then back and forth for ever.
  void Moving();
  /// The other end: home when the target is the end point (where it stands now), else the
  /// end point.
  void makePointTargetBack();

 private:
  engine::Ease m_ease = engine::Ease::Linear;
};

}  // namespace game
