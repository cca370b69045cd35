/*
 * Casts a fan of parallel rays and records one selected hit for each. Cast sizes the records,
 * resolves the layer names to a mask and hands each ray its origin; the views over raycasters then
 * read the selections. Results stay until the next cast, except that a selection whose collider
 * has vanished reads as no hit.
 */
#include "game/enemies/Raycaster2D.h"

#include <algorithm>
#include <span>

#include "engine/core/Engine.h"

namespace game {

engine::RaycastHit2D Raycaster2D::Raycaster::GetRaycastHit() const {
  if (!IsHit()) return {};
  return cacheRaycastHits[static_cast<std::size_t>(currentSelect)];
}

void Raycaster2D::Raycaster::Cast(const engine::PhysicsWorld& world, engine::Vec2 center,
                                  engine::Vec2 direction, float distance, engine::LayerMask layerMask,
                                  const engine::Collider2D* ignoreCollider) {
  // Cleared before the query so that a ray finding nothing does not keep its previous target.
  currentSelect = -1;
  m_selected.Reset();
  hit = world.RaycastAll(center, direction, distance, std::span(cacheRaycastHits), layerMask, false);
  for (int i = 0; i < hit; ++i) {
    engine::Collider2D* c = cacheRaycastHits[static_cast<std::size_t>(i)].collider;
    if (c == nullptr || c == ignoreCollider) continue;
    currentSelect = i;
    m_selected.Reset(c);
    return;
  }
}

void Raycaster2D::Fields(engine::FieldVisitor& f) {
  f("layerMask", layerMask);
  f("offset", offset);
  f("rayCount", rayCount);
  f("distance", distance);
  f("raySpacing", raySpacing);
}

void Raycaster2D::Awake() { raycasters.assign(static_cast<std::size_t>(std::max(0, rayCount)), {}); }

engine::Vec2 Raycaster2D::RayOrigin(int i) const {
  const engine::Vec2 o = transform().TransformPoint(offset);
  const engine::Vec2 s = transform().up() * raySpacing;
  // Integer division sets the start: 3 rays 0.5 apart sit at -0.5, 0 and 0.5, while 4 sit at -1,
  // -0.5, 0 and 0.5, one more below the centre than above.
  return o - s * static_cast<float>(rayCount / 2) + s * static_cast<float>(i);
}

engine::LayerMask Raycaster2D::Mask(const engine::PhysicsWorld& world) {
  // Names are resolved once per world, so editing layerMask later has no effect while the world
  // stays the same.
  if (m_maskWorld != &world) {
    m_mask = layerMask.empty() ? engine::kAllLayers : world.GetMask(layerMask);
    m_maskWorld = &world;
  }
  return m_mask;
}

void Raycaster2D::Cast(const engine::Collider2D* ignoreCollider) {
  const engine::PhysicsWorld* world = gameObject().engine().GetSystem<engine::PhysicsWorld>();
  const int count = std::max(0, rayCount);
  // Only a count changed since creation makes new records; a steady fan never allocates.
  if (raycasters.size() != static_cast<std::size_t>(count))
    raycasters.assign(static_cast<std::size_t>(count), {});
  if (world == nullptr) return;
  const engine::LayerMask mask = Mask(*world);
  for (int i = 0; i < count; ++i)
    raycasters[static_cast<std::size_t>(i)].Cast(*world, RayOrigin(i), {1.0f, 0.0f},
                                                 static_cast<float>(distance), mask, ignoreCollider);
}

}  // namespace game
