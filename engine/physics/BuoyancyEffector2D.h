#pragma once
/// Water: on an object with a trigger collider, floats the dynamic bodies that overlap it.
/// Each step, before Box2D steps, every solid collider of such a body gets an upward force
/// of `density` * (area below the surface) * gravity at the centroid of that part, and the
/// body is slowed by the drags in proportion to how much of it is under water.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class PhysicsWorld;

class BuoyancyEffector2D final : public Component {
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Height of the surface above the object's world position, metres; may change every step.
  float surfaceLevel = 0.0f;
  /// Fluid density, kg/m^2: a body of mass m floats with m / density of its area under water.
  float density = 1.0f;
  /// Extra linear and angular drag in the fluid, 1/s, at full immersion.
  float linearDrag = 1.0f;
  float angularDrag = 1.0f;

  /// World height of the surface, metres.
  float SurfaceY() const;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
};

}  // namespace engine
