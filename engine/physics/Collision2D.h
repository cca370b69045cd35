#pragma once
/// What a contact hook receives: the other collider, its body and object, and for solid
/// contacts the contact points and normal.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class PhysicsWorld;

/// One point of a solid contact, in world space.
struct ContactPoint2D {
  Vec2 point;               ///< where the shapes touch, metres
  Vec2 normal;              ///< unit; points from the other collider towards the receiver
  float separation = 0;     ///< negative when the shapes overlap, metres
  float normalImpulse = 0;  ///< impulse the solver applied at this point last step, N*s
};

/// A solid contact as seen by one of its two colliders (the receiver). The points are
/// read from Box2D on first use, so hooks that do not look at them cost nothing; read them
/// inside the hook (the record is only valid there).
struct Collision2D {
  /// Most points one collision reports (a chain may touch with several edges).
  static constexpr int kMaxContacts = 8;

  Collider2D* collider = nullptr;         ///< the other collider
  Collider2D* otherCollider = nullptr;    ///< the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;       ///< the other collider's body; null for a static collider
  Rigidbody2D* otherRigidbody = nullptr;  ///< the receiver's body, or null
  GameObject* gameObject = nullptr;       ///< the other collider's object

  /// Velocity of the other body minus the receiver's, m/s (static colliders count as still).
  Vec2 relativeVelocity() const;
  /// Number of contact points; 0 on exit.
  int contactCount() const;
  /// Contact `i` (0 <= i < contactCount()).
  const ContactPoint2D& GetContact(int i) const;
  /// The object of the other body where it has one, else the other collider's object.
  GameObject* bodyObject() const;

 private:
  friend class PhysicsWorld;
  void Fill() const;
  const PhysicsWorld* m_world = nullptr;
  std::uint64_t m_key = 0;  // the pair in the world's table
  bool m_forA = false;
  mutable bool m_filled = false;
  mutable int m_count = 0;
  mutable std::array<ContactPoint2D, kMaxContacts> m_contacts{};
};

}  // namespace engine
