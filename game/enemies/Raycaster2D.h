#pragma once
/// A fan of parallel rays for scene objects to query: `rayCount` rays spread along the
/// object's own up axis, `raySpacing` apart, around the local point `offset`; every ray
/// points along world right whatever the object's rotation, `distance` whole units long.
/// `Cast` casts them all now; each ray keeps up to `kMaxHits` hits, nearest first, in a
/// cache made once when the component is created (a cast never allocates), and selects the
/// first hit that is not the ignored collider. Casts skip triggers.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/RayView.h"

namespace game {

class Raycaster2D : public engine::Component {
 public:
  /// Most hits one ray keeps.
  static constexpr int kMaxHits = 4;

  /// One ray: its reused hit cache and the hit it selected.
  struct Raycaster {
    std::array<engine::RaycastHit2D, kMaxHits> cacheRaycastHits{};
    /// Number of hits of the last cast, 0..kMaxHits.
    int hit = 0;
    /// Index of the selected hit in the cache; −1 for none.
    int currentSelect = -1;

    /// A hit is selected and its collider still exists.
    bool IsHit() const { return currentSelect >= 0 && m_selected.Get() != nullptr; }
    /// The selected hit (an empty one when `IsHit` is false).
    engine::RaycastHit2D GetRaycastHit() const;
    /// Casts one ray from `center` along `direction` over `distance` against `layerMask`,
    /// and selects the first hit whose collider is not `ignoreCollider` (may be null). A
    /// zero direction or a distance of 0 or less finds nothing.
    void Cast(const engine::PhysicsWorld& world, engine::Vec2 center, engine::Vec2 direction, float distance,
              engine::LayerMask layerMask, const engine::Collider2D* ignoreCollider);

   private:
    engine::Ref<engine::Collider2D> m_selected;  // guards against a collider gone since the cast
  };

  /// Names of the layers the rays hit (settings/physics.json); empty: every layer.
  std::vector<std::string> layerMask;
  /// Centre of the fan in the object's local space.
  engine::Vec2 offset{};
  /// Number of rays; 0 or less casts nothing.
  int rayCount = 0;
  /// Length of every ray, whole world units.
  int distance = 0;
  /// Distance between neighbouring rays, world units.
  float raySpacing = 0.0f;
  /// One record per ray, made when the component is created.
  std::vector<Raycaster> raycasters;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;

  /// Casts every ray now; `ignoreCollider` (may be null) never counts as a hit.
  void Cast(const engine::Collider2D* ignoreCollider = nullptr);
  /// Start of ray `i` in world space.
  engine::Vec2 RayOrigin(int i) const;

  /// The collider each ray with a selected hit hit, in ray order. Lazy: reads the rays
  /// when walked.
  auto GetHitColliders() const {
    auto pick = [](const Raycaster& r) -> engine::Collider2D* {
      return r.IsHit() ? r.GetRaycastHit().collider : nullptr;
    };
    return RayView<Raycaster, engine::Collider2D, decltype(pick)>(raycasters, pick);
  }
  /// The `MT` of each ray's selected hit, in ray order: looked up on the hit body's object
  /// when the hit has a body (the collider is then not tried), else on the collider's object;
  /// rays where none is found are left out. Lazy: reads the rays when walked.
  template <class MT>
  auto GetTargets() const {
    auto pick = [](const Raycaster& r) -> MT* {
      return r.IsHit() ? TargetOf<MT>(r.GetRaycastHit()) : nullptr;
    };
    return RayView<Raycaster, MT, decltype(pick)>(raycasters, pick);
  }

 private:
  template <class MT>
  static MT* TargetOf(const engine::RaycastHit2D& hit) {
    if (hit.rigidbody != nullptr) return hit.rigidbody->gameObject().GetComponent<MT>();
    if (hit.collider != nullptr) return hit.collider->gameObject().GetComponent<MT>();
    return nullptr;
  }
  engine::LayerMask Mask(const engine::PhysicsWorld& world);

  const engine::PhysicsWorld* m_maskWorld = nullptr;  // the world m_mask was made in
  engine::LayerMask m_mask = engine::kAllLayers;
};

}  // namespace game
