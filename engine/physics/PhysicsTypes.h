#pragma once
/// Registration of the physics components under their data names.

namespace engine {

class TypeRegistry;

/// Adds Rigidbody2D, the colliders and BuoyancyEffector2D to `registry`.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
