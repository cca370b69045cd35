#pragma once
/// A press: from its first frame the head's body is dynamic and falls; 2 s later (real
/// time) it turns kinematic and rises to `topPoint` over `timeMoveTop` seconds, then falls
/// again, for ever. The damage comes from a `ColliderGetDame` on the head. When the falling
/// head comes to rest it plays `soundStamp` once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace game {

class stamping : public engine::Component {
 public:
  /// Seconds the head stays down, real time.
  static constexpr float kDownSeconds = 2.0f;
  /// A head falling faster than this (m/s) that then stops has landed.
  static constexpr float kSlamSpeed = 2.0f;

  /// The press head's body.
  engine::Ref<engine::Rigidbody2D> rg2DTop;
  /// The raised position of the head.
  engine::Ref<engine::Transform> topPoint;
  /// Seconds the head takes to rise, 0 or more.
  float timeMoveTop = 1.0f;
  /// Clip played when the falling head lands ("" none).
  std::string soundStamp;
  /// The pending rise, or the rise itself.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  /// Step 1 of the cycle: the head falls.
  void Drop();
  /// Step 2: the head rises to `topPoint`; on arrival it drops again.
  void Rise();

 private:
  bool m_falling = false;
  bool m_fast = false;  // the falling head went faster than kSlamSpeed
};

}  // namespace game
