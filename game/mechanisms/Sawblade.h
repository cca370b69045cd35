#pragma once
/// A saw that runs along a rail: from its first frame the blade (`saw`) moves to `endPoint`
/// and back for ever, one pass every `time` seconds at an even speed. Touching it (or
/// jumping off it) costs a heart; the ball's protection after a hit keeps a long contact
/// from costing more. The blade's body is kinematic, so the layer moves it along the tween.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class Sawblade : public engine::Component, public ICollisionBall {
 public:
  /// The blade that moves (this object's own transform when unset).
  engine::Ref<engine::Transform> saw;
  /// Where one pass ends; the blade starts where it stands.
  engine::Ref<engine::Transform> endPoint;
  /// Seconds of one pass, more than 0.
  float time = 2.0f;
  /// The back-and-forth run.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CollisionBall(Ball& ball) override;
};

}  // namespace game
