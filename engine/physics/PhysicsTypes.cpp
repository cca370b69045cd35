/*
 * Registers the concrete physics component classes with a TypeRegistry in one call, giving each
 * class one name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

// The names are separate strings, so renaming a class leaves its registered name as it was. A new
// component class needs its own line here to be registered along with the others.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.add<Rigidbody2D>("Rigidbody2D");
  registry.add<CircleCollider2D>("CircleCollider2D");
  registry.add<BoxCollider2D>("BoxCollider2D");
  registry.add<PolygonCollider2D>("PolygonCollider2D");
  registry.add<EdgeCollider2D>("EdgeCollider2D");
  registry.add<BuoyancyEffector2D>("BuoyancyEffector2D");
  registry.add<HingeJoint2D>("HingeJoint2D");
  registry.add<SliderJoint2D>("SliderJoint2D");
  registry.add<DistanceJoint2D>("DistanceJoint2D");
  registry.add<WheelJoint2D>("WheelJoint2D");
}

}  // namespace engine
