#pragma once
/// Registration of the physics components under their data names.

namespace engine {

class TypeRegistry;

/// Adds Rigidbody2D, the colliders, BuoyancyEffector2D and the joints to `registry`.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
