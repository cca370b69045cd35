/*
 * Walks a chain of fallbacks, each tried only while no root has been found, then reparents the
 * rider and, on request, resets its local scale and depth.
 */
#include "game/mechanisms/ReleaseToLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/level/LevelRoot.h"
#include "game/ball/BallInterfaces.h"

namespace game {

void ReleaseToLevel(engine::Transform& rider, const engine::GameObject& carrier, bool unitScale) {
  engine::Engine& e = carrier.engine();
  engine::Transform* root = nullptr;
  if (engine::LevelRoot* level = engine::LevelRoot::Of(carrier)) root = &level->transform();
  if (root == nullptr)
    if (IBallLevel* level = e.FindObjectOfType<IBallLevel>()) root = level->MapRoot();
  if (root == nullptr) root = engine::LevelRoot::SpawnParent(e, &carrier);
  // Never under itself.
  if (root == &rider || (root != nullptr && root->IsChildOf(rider))) root = nullptr;
  rider.SetParent(root, true);
  if (!unitScale) return;
  // Done after the reparenting, which rewrites the local values to keep the world pose and would
  // overwrite anything set earlier.
  rider.SetLocalScale({1.0f, 1.0f, 1.0f});
  const engine::Vec3 p = rider.localPosition();
  rider.SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace game
