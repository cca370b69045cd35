#pragma once
/// Base of the colliders. A collider's shapes go on the nearest enabled `Rigidbody2D` up
/// its parents (its own object first); without one the collider gets a static body of its
/// own that follows its transform. Shapes are built from the transform's world matrix, so
/// scale and squash are baked in; call `Refresh` after changing a shape field in code.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandles.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Surface of a collider. Box2D mixes two surfaces as friction = sqrt(f1 * f2) and
/// bounciness = max(b1, b2); contacts slower than 1 m/s never bounce.
struct PhysicsMaterial2D {
  float friction = 0.4f;    ///< >= 0
  float bounciness = 0.0f;  ///< 0 (dead) .. 1 (elastic)
  void Fields(FieldVisitor& f) {
    f("friction", friction);
    f("bounciness", bounciness);
  }
};

/// Receives the shapes of a collider in the collider's local space (offset included);
/// the world maps them into the body.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Circle(Vec2 center, float radius) = 0;
  /// A convex polygon of 3..8 points, either winding.
  virtual void Polygon(const Vec2* points, int count) = 0;
  /// A two-sided chain of 2 or more points; `loop` closes it.
  virtual void Chain(const Vec2* points, int count, bool loop) = 0;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  ~Collider2D() override;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// A trigger reports OnTrigger* hooks and never pushes.
  bool isTrigger() const { return m_isTrigger; }
  void SetTrigger(bool value);
  /// Shape offset in the object's local space, metres (scaled with the object).
  Vec2 offset() const { return m_offset; }
  void SetOffset(Vec2 offset);
  const PhysicsMaterial2D& material() const { return m_material; }
  void SetMaterial(const PhysicsMaterial2D& material);
  /// kg/m^2, used only by bodies with `useAutoMass`.
  float density() const { return m_density; }
  void SetDensity(float density);

  /// The body the shapes are on, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return m_attached; }
  /// True while the collider has shapes in a world (enabled, active, valid fields).
  bool hasShapes() const { return !m_fixtures.empty(); }
  /// World bounds of the shapes (x, y = left, bottom), empty when there are none.
  Rect bounds() const;
  /// True when `worldPoint` lies inside one of the shapes.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Rebuilds the shapes from the current fields and transform scale; touching contacts
  /// carry on without exit and enter hooks.
  void Refresh();

  /// Creation order in its world; orders contacts and query results.
  std::uint32_t sequence() const { return m_sequence; }
  /// The Box2D fixtures of the shapes (PhysicsInternal.h sees into them).
  const std::vector<Box2dFixturePtr>& fixtures() const { return m_fixtures; }

  /// Object path and field for load errors: "object 'Level/Box' field 'BoxCollider2D.size'".
  std::string Describe(std::string_view field) const;

 protected:
  /// Checks the shape fields; on failure names the field in `error` and returns false.
  virtual bool CheckShape(std::string& field, std::string& error) const = 0;
  /// Emits the shapes in local space (offset already applied by the caller of Circle etc.).
  virtual void BuildShape(ShapeSink& sink) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  Rigidbody2D* FindBody() const;
  void Attach();  // onto FindBody(), or onto the world's shared static body (or its own)
  void Detach();  // removes the shapes; keeps the own static body
  void CreateShapes();
  void DestroyFixtures();

  bool m_isTrigger = false;
  Vec2 m_offset;
  PhysicsMaterial2D m_material;
  float m_density = 1.0f;

  PhysicsWorld* m_world = nullptr;
  Rigidbody2D* m_attached = nullptr;
  Box2dBodyPtr m_b2Body;        // the body the fixtures are on
  Box2dBodyPtr m_staticBody;    // owned, once a collider without a Rigidbody2D has moved
  bool m_listedStatic = false;  // in the world's list of colliders without a Rigidbody2D
  std::vector<Box2dFixturePtr> m_fixtures;
  std::uint32_t m_sequence = 0;
  std::uint32_t m_poseVersion = 0;  // of the transform when the static shapes were placed
  int m_layer = 0;
  // Components that may want contact hooks, on this object and on the body's object;
  // rebuilt when the objects' component lists change.
  struct Receivers {
    const GameObject* object = nullptr;
    std::vector<Component*> all;
    std::vector<Component*> hooks;
  };
  Receivers m_receivers[2];
};

}  // namespace engine
