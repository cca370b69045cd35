/*
 * Casts a row of parallel rays every frame and keeps, per ray, a reference to the object it hit.
 * `Awake` sizes the slots; `Update` runs `Cast`, which works out direction and mask once and then
 * asks `RayOrigin` for each start. Slot i belongs to ray i, so an empty slot means that this ray
 * saw nothing.
 */
#include "game/enemies/BunchRayCast.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace game {

void BunchRayCast::Fields(engine::FieldVisitor& f) {
  f("numberRaycast", numberRaycast);
  f("distance", distance);
  f("space", space);
  f("offset", offset);
  f("direction", direction);
  f("layerMask", layerMask);
}

void BunchRayCast::Awake() {
  // Made once; the casts only overwrite the slots.
  lstObjLook.assign(static_cast<std::size_t>(std::max(0, numberRaycast)), {});
}

void BunchRayCast::Update() { Cast(); }

engine::Vec2 BunchRayCast::DirectionNor() const {
  const float len = direction.Length();
  // The negated test also catches a NaN length, which then gives the zero vector that `Cast`
  // treats as nothing to cast.
  if (!(len > 1e-9f)) return {};
  return direction / len;
}

engine::Vec2 BunchRayCast::PerDirectionNor() const {
  const engine::Vec2 n = DirectionNor();
  // Both (1, 0) and (-1, 0) give (0, 1), so the row is stacked upwards whichever way the enemy
  // looks; (0, 1) gives (1, 0).
  if (n.x > 0.0f) return {-n.y, n.x};
  return {n.y, -n.x};
}

engine::Vec2 BunchRayCast::RayOrigin(int i) const {
  const engine::Vec2 p = PerDirectionNor();
  // Whole-number division: 5 rays give k = 2 and, without `offset`, run from -2 to +2 steps; 4
  // rays give k = 1 and run from -1 to +2.
  const float k = static_cast<float>((numberRaycast - 1) / 2);
  const engine::Vec2 first = transform().position().xy() - (p * (k * space) + offset);
  return first + p * (static_cast<float>(i) * space);
}

engine::LayerMask BunchRayCast::Mask(const engine::PhysicsWorld& world) {
  // Layer names are resolved once per world; a change of `layerMask` takes effect only when the
  // world changes.
  if (m_maskWorld != &world) {
    m_mask = layerMask.empty() ? engine::kAllLayers : world.GetMask(layerMask);
    m_maskWorld = &world;
  }
  return m_mask;
}

void BunchRayCast::Cast() {
  const engine::PhysicsWorld* world = gameObject().engine().GetSystem<engine::PhysicsWorld>();
  const engine::Vec2 n = DirectionNor();
  // Only a count changed since creation resizes: a steady row never allocates.
  const int count = std::max(0, numberRaycast);
  if (lstObjLook.size() != static_cast<std::size_t>(count))
    lstObjLook.assign(static_cast<std::size_t>(count), {});
  if (world == nullptr || count <= 0 || (n.x == 0.0f && n.y == 0.0f)) {
    // Nothing cast is nothing seen: no slot keeps an old sighting.
    for (auto& slot : lstObjLook) slot.Reset();
    return;
  }
  const engine::LayerMask mask = Mask(*world);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit2D hit = world->Raycast(RayOrigin(i), n, distance, mask, false);
    engine::Ref<engine::GameObject>& slot = lstObjLook[static_cast<std::size_t>(i)];
    if (hit && hit.collider != nullptr)
      slot.Reset(&hit.collider->gameObject());
    else
      slot.Reset();
  }
}

}  // namespace game
