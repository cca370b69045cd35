#pragma once
/// One scrolling background layer. After every frame it moves by the camera's movement times
/// `parallaxPercent` (1 keeps it fixed on the screen, 0 fixed in the world), then, when the
/// camera has got more than half a layer width away, it jumps one width towards it. The
/// layer's art is drawn three times side by side (its sprite and a copy on each side), so the
/// jump is never seen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class ParallaxBackground : public engine::Component {
 public:
  /// Share of the camera's movement the layer follows, per axis.
  engine::Vec2 parallaxPercent{0.5f, 1.0f};
  /// The main camera's transform (found on the first frame when unset).
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vec3 lastCameraPosition{};
  /// Width of one copy of the art, world units: the sprite's width on the first frame.
  float sizeImg = 0.0f;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
