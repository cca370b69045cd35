#pragma once
/// The hook through which the renderer shows the physics world (shapes, contacts, casts,
/// joints)
/// when the debug key is on. The world calls it from `PhysicsWorld::DrawDebug`, never
/// during a step; all coordinates are world metres.

#include "engine/core/Math.h"

namespace engine {

class PhysicsDebugDraw {
 public:
  virtual ~PhysicsDebugDraw() = default;
  /// A closed convex outline (a box or polygon collider).
  virtual void DrawPolygon(const Vec2* vertices, int count, Color color) = 0;
  virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
  /// A line: an edge of a chain, a contact normal, a cast.
  virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
  /// A contact point or a cast's hit.
  virtual void DrawPoint(Vec2 p, Color color) = 0;
};

/// What `PhysicsWorld::DrawDebug` shows; combine with |.
enum PhysicsDebugFlags : unsigned {
  kDrawShapes = 1u << 0,
  kDrawContacts = 1u << 1,
  kDrawCasts = 1u << 2,
  kDrawJoints = 1u << 3,  ///< body - anchor - anchor - body, as segments
  kDrawAll = kDrawShapes | kDrawContacts | kDrawCasts | kDrawJoints,
};

}  // namespace engine
