#pragma once
/// A lever that moves one object between two places. The lever's swinging handle carries
/// two parts tagged "HoldLeft" and "HoldRight"; when one of them strikes the lever's
/// stops, the lever throws `ob` out (to its home plus `dir`) or back home, over 0.4 s.
/// A "HoldLeft" strike while out and a "HoldRight" strike while home do nothing.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class Lever : public engine::Component {
 public:
  /// Seconds a throw takes.
  static constexpr float kMoveTime = 0.4f;
  static constexpr const char* kTagOut = "HoldLeft";
  static constexpr const char* kTagHome = "HoldRight";

  /// True while `ob` is out.
  bool onRight = false;
  /// The transform the lever moves.
  engine::Ref<engine::Transform> ob;
  /// Offset of the out position from home, world units.
  engine::Vec3 dir{};
  /// Home: `ob`'s world position on the first frame.
  engine::Vec3 oldDir{};
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Out (true) or home (false).
  void Move(bool out);
};

}  // namespace game
