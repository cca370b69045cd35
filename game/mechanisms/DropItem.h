#pragma once
/// A block that drops: once the ball touches it, `timeDelay` seconds later (real time) its
/// body turns dynamic and it falls. A block already falling ignores contacts. A revive
/// (`ReLife`) cancels a drop still waiting; its `ListenToReLife` puts a fallen block back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/frame/EventStruct.h"

namespace game {

class DropItem : public engine::Component, public ICollisionBall {
 public:
  /// Seconds from the touch to the drop, real time, 0 or more.
  float timeDelay = 0.5f;
  /// The block's body, fetched when the block is made.
  engine::Ref<engine::Rigidbody2D> rg2D;
  /// The pending drop.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override { f("timeDelay", timeDelay); }
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CollisionBall(Ball& ball) override;
  void SetUpReLife(const EventStruct::ReLife& e);
};

}  // namespace game
