#pragma once
/// A shuttle on a velocity of its own along one axis. It turns round when its trigger meets
/// anything tagged "Ground" and carries whatever is tagged "Player" as its child while they
/// touch; the rider is put down in the level when the contact ends.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class GroundMoveCS : public engine::Component {
 public:
  static constexpr const char* kTurnTag = "Ground";
  static constexpr const char* kRiderTag = "Player";

  /// The shuttle's body (kinematic; this object's when unset).
  engine::Ref<engine::Rigidbody2D> rg;
  /// World units per second.
  float speed = 2.0f;
  /// Horizontal, else vertical.
  bool axisX = true;
  /// Starts towards +x (or +y), else the other way.
  bool rightAndUp = true;
  /// Signed speed along the axis.
  float curSpeed = 0.0f;
  /// The axis as a unit vector.
  engine::Vec2 curDirection{};

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 private:
  void Apply();
};

}  // namespace game
