#pragma once
/// Box2D's objects behind the physics components, as the public headers hold them: pointers
/// only the physics sources (and tests and tools, through PhysicsInternal.h) see into.

#include "engine/core/NativePtr.h"

namespace engine {

struct Box2dWorldTag;
struct Box2dBodyTag;
struct Box2dFixtureTag;
struct Box2dContactTag;
struct Box2dJointTag;

using Box2dWorldPtr = NativePtr<Box2dWorldTag>;
using Box2dBodyPtr = NativePtr<Box2dBodyTag>;
using Box2dFixturePtr = NativePtr<Box2dFixtureTag>;
using Box2dContactPtr = NativePtr<Box2dContactTag>;
using Box2dJointPtr = NativePtr<Box2dJointTag>;

}  // namespace engine
