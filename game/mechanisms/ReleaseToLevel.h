#pragma once
/// Where a carrier puts down what it carried: under the root of the carrier's own level, so
/// the rider goes with that level when it is left or retried (a rider left at the scene root
/// outlives its level: a retry would keep a second ball alive). Outside a level: under the
/// level controller's map, else under the current level's root, else at the scene root.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Moves `rider` under that root keeping its world pose; with `unitScale` its local scale
/// becomes 1 and its local z 0 (the ball's rule), local x and y kept.
void ReleaseToLevel(engine::Transform& rider, const engine::GameObject& carrier, bool unitScale);

}  // namespace game
