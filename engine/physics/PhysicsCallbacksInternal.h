#pragma once
// Box2D's callbacks for the physics world. They only record: no game code runs here and
// nothing in Box2D is changed from here.

#include <box2d/box2d.h>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : m_world(world) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  PhysicsWorld& m_world;
};

class PhysicsWorld::Goodbye final : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}
};

class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& world) : m_world(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  PhysicsWorld& m_world;
};

}  // namespace engine
