#pragma once
/// A vessel the ball drives by pushing: while the ball touches it and a move control is
/// held, the vessel (`perent`) travels along its own `direction`, whichever way the ball
/// is steered, and takes the ball along as its child. Anything tagged "Bound" (touched or
/// inside its trigger) stops it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class Ball;

class DriverPerent : public engine::Component {
 public:
  static constexpr const char* kStopTag = "Bound";

  /// The transform moved (this object's when unset).
  engine::Ref<engine::Transform> perent;
  /// World units per second.
  engine::Vec2 direction{1.0f, 0.0f};
  /// The ball touches the vessel.
  bool isMoving = false;
  /// The vessel touches a "Bound".
  bool isGround = false;

  engine::Vec2 Direction() const { return direction; }
  /// The vessel moves this step: the ball touches it, no bound stops it and a move control
  /// is held.
  bool IsActivePerent() const;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 private:
  /// The ball in contact.
  engine::Ref<game::Ball> m_ball;
  int m_ballContacts = 0;
};

}  // namespace game
