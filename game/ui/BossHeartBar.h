#pragma once
/// The boss's heart bar on the HUD: the boss's icon in its socket and the filling scaled
/// horizontally to the hearts left (`curHeart` / `heart`, 0..1). A boss without hearts
/// shows an empty bar.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class BossBase;

class BossHeartBar : public engine::Component {
 public:
  engine::Ref<engine::Image> IconBoss;
  /// The filling; its local x scale is the share of hearts left.
  engine::Ref<engine::RectTransform> objPercent;
  engine::Ref<BossBase> boss;

  void Fields(engine::FieldVisitor& f) override;

  /// Remembers the boss and shows its icon.
  void Init(BossBase* b);
  /// Scales the filling to the hearts left.
  void Show();
  /// The share of hearts left, 0..1 (0 without a boss or hearts).
  float Fill() const;
};

}  // namespace game
