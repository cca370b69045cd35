#pragma once
/// Base of the joints: a Box2D joint holding `body` to `connectedBody` (or to the world) at
/// `anchor`. The joint is made at the first physics step at which its component is enabled
/// and both bodies are in the world, from the poses then (springs from the masses then); it
/// is taken down at once when either body leaves the world (disabled, deactivated,
/// destroyed) or the component is disabled or destroyed, and made again, from the poses of
/// that step, when both are back. A body named in a field and destroyed since ends the joint
/// for good. Lengths are metres, angles degrees, speeds per second.
///
/// Fields (every joint):
///   body             the body held; empty: the nearest Rigidbody2D on this object or up
///                    its parents (so a joint on a body's own object needs nothing)
///   connectedBody    what it is held to; empty: the world
///   anchor           the joint's point in this object's local space: the pivot of a
///                    hinge, the axle of a wheel, the slider's track point, the end of a
///                    distance joint held by `connectedBody`
///   collideConnected whether the two bodies still collide with each other (false)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsHandles.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Joint2D() = default;
  ~Joint2D() override;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The body held: `body` if named, else the nearest Rigidbody2D on this object or above;
  /// null when there is none (or the named one is gone).
  Rigidbody2D* body() const;
  /// Names the body held (null: the nearest one up the hierarchy). The setters below take
  /// the joint down; it is made again at the next step.
  void SetBody(Rigidbody2D* body);
  /// What the body is held to; null for the world.
  Rigidbody2D* connectedBody() const { return m_connectedBody.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return m_anchor; }
  void SetAnchor(Vec2 anchor);
  bool collideConnected() const { return m_collideConnected; }
  void SetCollideConnected(bool value);

  /// True while the Box2D joint exists.
  bool isConnected() const { return m_joint != nullptr; }
  /// The Box2D joint, or null (tests and tools; do not keep it).
  Box2dJointPtr joint() const { return m_joint; }
  /// Takes the joint down; the next step makes it again from the fields and poses then.
  void Refresh();

  /// "object 'Level/Hinge' field 'HingeJoint2D.lowerAngle'" for messages.
  std::string Describe(std::string_view field) const;

 protected:
  /// Makes the Box2D joint between `a` (the connected body or the world's ground) and `b`
  /// (the body), with `anchor` in world metres. On bad fields returns null and names the
  /// field and the problem.
  virtual Box2dJointPtr Create(Box2dWorldPtr world, Box2dBodyPtr a, Box2dBodyPtr b, Vec2 anchor,
                               std::string& field, std::string& error) = 0;
  /// This object's local direction `local` in the world, unit length; false when it is zero.
  bool WorldDirection(Vec2 local, Vec2& out) const;

 private:
  friend class PhysicsWorld;
  /// Makes the joint when both bodies are in the world; false while it waits.
  bool TryMake();
  void TakeDown();

  Ref<Rigidbody2D> m_body;
  Ref<Rigidbody2D> m_connectedBody;
  Vec2 m_anchor;
  bool m_collideConnected = false;

  PhysicsWorld* m_world = nullptr;
  Box2dJointPtr m_joint;
  bool m_reported = false;  // a field error was logged since the last enable
};

}  // namespace engine
