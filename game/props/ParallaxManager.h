#pragma once
/// The background behind a level: both themes' layer sets are its children, and on the first
/// frame it keeps the set of the level's theme (the `Map` above it; GrassField without one),
/// switches the other off and stands where the camera looks, so every layer starts centred on
/// the view. The layers (`ParallaxBackground`) do the scrolling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ParallaxBackground;

class ParallaxManager : public engine::Component {
 public:
  /// The layers of the theme in play (filled on the first frame when empty).
  std::vector<engine::Ref<game::ParallaxBackground>> lstBG;
  /// The two themes' layer sets.
  engine::Ref<engine::GameObject> grassField;
  engine::Ref<engine::GameObject> factory;
  engine::Vec3 lastCameraPosition{};
  engine::Vec3 deltaMovement{};

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
};

}  // namespace game
