#pragma once
/// The sight of an enemy: a row of parallel rays cast every frame, each remembering the
/// object its ray hit first (or none). Rays stop at the first collider of `layerMask`, so
/// ground or a crate between the enemy and the ball hides the ball from that ray.
///
/// Geometry: n = `direction` normalised, p = `PerDirectionNor()` (up for rows looking left
/// or right, right for a row looking straight up), k = (`numberRaycast` − 1) / 2 in whole
/// numbers. Ray i starts at own position − (p·k·`space` + `offset`) + i·p·`space`, so an
/// even count reaches one step further on the p side. Casts skip triggers.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

class BunchRayCast : public engine::Component {
 public:
  /// Number of rays; 0 or less casts nothing.
  int numberRaycast = 0;
  /// Length of every ray, world units.
  float distance = 0.0f;
  /// Distance between neighbouring rays, world units.
  float space = 0.0f;
  /// Shift of the row, subtracted from the own position, world units.
  engine::Vec2 offset{};
  /// Direction of the rays in world space, any length; zero casts nothing.
  engine::Vec2 direction{1.0f, 0.0f};
  /// Names of the layers the rays hit (settings/physics.json); empty: every layer.
  std::vector<std::string> layerMask;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;

  /// Casts every ray now and refreshes `LstObjlook` (the engine does it every frame).
  void Cast();

  /// `direction` normalised ((0, 0) for a zero direction).
  engine::Vec2 DirectionNor() const;
  /// The row's axis: n turned a quarter counter-clockwise when n.x > 0, else clockwise.
  engine::Vec2 PerDirectionNor() const;
  /// Start of ray `i` in world space.
  engine::Vec2 RayOrigin(int i) const;
  /// For each ray, the object its collider hit first in the last cast, or empty.
  const std::vector<engine::Ref<engine::GameObject>>& LstObjlook() const { return lstObjLook; }

 private:
  engine::LayerMask Mask(const engine::PhysicsWorld& world);

  std::vector<engine::Ref<engine::GameObject>> lstObjLook;
  const engine::PhysicsWorld* m_maskWorld = nullptr;  // the world m_mask was made in
  engine::LayerMask m_mask = engine::kAllLayers;
};

}  // namespace game
