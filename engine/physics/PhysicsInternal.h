#pragma once
// Box2D behind the physics components: for the physics sources, tests and benchmarks. No
// public header and nothing in game/ includes it.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsHandles.h"

namespace engine {

// The types behind the handles of PhysicsHandles.h.
template <>
struct NativeTypeOf<Box2dWorldTag> {
  using type = b2World;
};
template <>
struct NativeTypeOf<Box2dBodyTag> {
  using type = b2Body;
};
template <>
struct NativeTypeOf<Box2dFixtureTag> {
  using type = b2Fixture;
};
template <>
struct NativeTypeOf<Box2dContactTag> {
  using type = b2Contact;
};
template <>
struct NativeTypeOf<Box2dJointTag> {
  using type = b2Joint;
};

}  // namespace engine

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// "Root/Child/Leaf" for messages.
std::string ObjectPath(const GameObject& object);

/// Manifold of two fixture children when Box2D has no contact for them (kinematic and
/// static bodies). `swapped` says the manifold's A is `fb`. False when the pair of shape
/// types has no manifold (two edges).
bool CollideChildren(const b2Fixture* fa, int childA, const b2Fixture* fb, int childB, b2Manifold& manifold,
                     bool& swapped);

/// Area and centroid of the part of a fixture's shape below the world height `surfaceY`;
/// `total` receives the whole area. Edges and chains have no area.
float SubmergedArea(const b2Fixture& f, float surfaceY, b2Vec2& centroid, float& total);

}  // namespace engine::physics_detail
