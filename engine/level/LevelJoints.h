#pragma once
/// Joints in levels. A joint is a component (HingeJoint2D, SliderJoint2D, DistanceJoint2D,
/// WheelJoint2D) on an object's template; the Tiled object names the bodies it holds with
/// object properties, `HingeJoint2D.body` and `HingeJoint2D.connectedBody` (docs/LEVELS.md).
/// Planning checks that every such joint can be made: each object named must be one whose
/// template has a Rigidbody2D on its root, and a joint that names no `body` (neither in Tiled
/// nor in its template) must be on a template whose root has one.

namespace engine {

struct LevelPlan;
class TypeRegistry;

/// Adds an error to `plan` for each joint that names an object without a body, or holds no
/// body at all; each names the file, the object and the property.
void CheckLevelJoints(LevelPlan& plan, TypeRegistry& registry);

}  // namespace engine
