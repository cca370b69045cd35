#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.add<Rigidbody2D>("Rigidbody2D");
  registry.add<CircleCollider2D>("CircleCollider2D");
  registry.add<BoxCollider2D>("BoxCollider2D");
  registry.add<PolygonCollider2D>("PolygonCollider2D");
  registry.add<EdgeCollider2D>("EdgeCollider2D");
  registry.add<BuoyancyEffector2D>("BuoyancyEffector2D");
}

}  // namespace engine
