#pragma once
/// A rigid body: the Box2D body behind a game object. Colliders on the object and on its
/// children (down to the next body) become its shapes. The body's pose is written to the
/// transform after every step; a transform moved from outside (code, tween, re-parenting,
/// a moving parent) moves the body (docs/PHYSICS.md, "Moved bodies"):
///  - kinematic: the body follows the path the transform takes, one step (0.02 s) behind,
///    travelling by velocity, so it carries and pushes what touches it; it lands exactly on
///    the pose where the transform stops. Its own velocity is ignored while it follows;
///  - dynamic, moved only because an ancestor moved (riding a carrier): for the step it gets
///    the carrier body's motion (or the ancestor's move) added to its own velocity, then
///    keeps its own velocity, relative to the carrier;
///  - dynamic moved itself (code, tween, re-parenting), or any move over 1 m or 45 degrees
///    in one step: it is teleported, velocity kept. Angles are degrees.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandles.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

/// How a body moves.
enum class RigidbodyType2D {
  Dynamic,    ///< moved by forces, gravity and contacts
  Kinematic,  ///< moved only by its velocity or by code; pushes dynamic bodies
  Static,     ///< never moves by itself
};

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<std::pair<RigidbodyType2D, std::string_view>, 3> names{
      {{RigidbodyType2D::Dynamic, "Dynamic"},
       {RigidbodyType2D::Kinematic, "Kinematic"},
       {RigidbodyType2D::Static, "Static"}}};
};

/// How `AddForce` applies its vector.
enum class ForceMode2D {
  Force,    ///< newtons, spread over the next step
  Impulse,  ///< newton-seconds, changes the velocity at once
};

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The body type; may change at any time outside physics callbacks. Switching keeps
  /// the pose, and a static body's velocity is dropped.
  RigidbodyType2D bodyType() const { return m_bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isDynamic() const { return m_bodyType == RigidbodyType2D::Dynamic; }
  bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }

  /// Linear velocity of the body origin, m/s. Static bodies read zero and ignore writes.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Angular velocity, degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Multiplies world gravity for this body (0: weightless).
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  /// Linear drag, 1/s: each step v is divided by (1 + dt * drag). Must be >= 0.
  float linearDrag() const { return m_linearDrag; }
  void SetLinearDrag(float drag);
  /// Angular drag, 1/s, as the linear one.
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);

  /// Mass in kg. With `useAutoMass` off (the default) the body has exactly this mass
  /// whatever its shapes; with it on, the mass comes from the colliders' densities.
  float mass() const;
  void SetMass(float kg);
  bool useAutoMass() const { return m_useAutoMass; }
  void SetUseAutoMass(bool value);
  /// Keeps the rotation fixed (contacts and torques no longer turn the body).
  bool freezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool value);
  /// Continuous collision against other moving bodies (fast small objects, bullets).
  bool continuous() const { return m_continuous; }
  void SetContinuous(bool value);
  /// A kinematic body that also reports solid contacts with static and kinematic
  /// colliders (Box2D makes none; the layer computes them itself).
  bool useFullKinematicContacts() const { return m_fullKinematicContacts; }
  void SetUseFullKinematicContacts(bool value) { m_fullKinematicContacts = value; }

  /// Adds a force (N) or an impulse (N*s) at the centre of mass. Only dynamic bodies
  /// react; a sleeping body wakes.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// The same at a world point, which also turns the body.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N*m (or angular impulse in N*m*s).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// Moves the body to `position` during the next step by giving it the velocity that gets
  /// it there, so that it pushes what is in its way (kinematic platforms). The velocity
  /// set by code is restored after that step. Static bodies jump there at once.
  void MovePosition(Vec2 position);
  /// The same for the rotation, degrees.
  void MoveRotation(float degrees);

  /// World position of the body origin (the transform's position), metres. Writing it
  /// teleports the body and its transform at once.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  /// World rotation, degrees. Writing it turns the body and its transform at once.
  float rotation() const;
  void SetRotation(float degrees);
  /// World centre of mass, metres.
  Vec2 worldCenterOfMass() const;

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  /// Colliders whose shapes are on this body, in attach order.
  const std::vector<Collider2D*>& attachedColliders() const { return m_colliders; }
  /// The Box2D body while the component is enabled in a world, else null (PhysicsInternal.h
  /// sees into it).
  Box2dBodyPtr body() const { return m_body; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void ApplyMass();
  void WriteTransform();
  /// Remembers the transform as the layer last saw it.
  void NoteTransform();

  RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
  float m_mass = 1.0f;
  bool m_useAutoMass = false;
  float m_linearDrag = 0.0f;
  float m_angularDrag = 0.05f;
  float m_gravityScale = 1.0f;
  bool m_freezeRotation = false;
  bool m_continuous = false;
  bool m_fullKinematicContacts = false;

  PhysicsWorld* m_world = nullptr;
  Box2dBodyPtr m_body;
  std::vector<Collider2D*> m_colliders;
  // The transform as the layer last read or wrote it: a pose change with the same parent and
  // local pose came from an ancestor.
  std::uint32_t m_poseVersion = 0;
  const Transform* m_seenParent = nullptr;
  Vec3 m_seenLocalPosition;
  float m_seenLocalAngle = 0.0f;
  Vec2 m_seenPosition;
  float m_seenAngle = 0.0f;  // radians
  // The poses a kinematic body's moved transform took, each at the physics time it stands
  // for; the body follows them (PhysicsMotion.cpp). Empty: not following.
  struct PathPoint {
    double time = 0.0;
    Vec2 position;
    float angle = 0.0f;  // radians
  };
  static constexpr int kPathPoints = 4;
  std::array<PathPoint, kPathPoints> m_path{};
  int m_pathLength = 0;
  bool m_written = false;  // written this step (second pass fixes children)
  bool m_moveTarget = false;
  bool m_moveRotation = false;
  Vec2 m_target;
  float m_targetAngle = 0.0f;  // radians
  // This step's motion taken from the transform (see the class comment).
  Vec2 m_carry;              // m/s added for the step
  float m_carryAngular = 0;  // rad/s added for the step
  bool m_carried = false;    // dynamic: take the carry off again after the step
  bool m_landing = false;    // kinematic: set exactly onto the pose after the step
  Vec2 m_landPosition;
  float m_landAngle = 0.0f;  // radians
  Vec2 m_savedVelocity;
  float m_savedAngular = 0.0f;
};

}  // namespace engine
