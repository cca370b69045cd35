#pragma once
/// One flying icon of the pickup flight. It flies on the controller's overlay towards the
/// target counter's current position (following it if the layout moves it), so a counter
/// destroyed mid-flight does not take the icon, or the earner's callback, with it: the icon
/// then lands where the counter was last seen, without a pulse.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct ItemData;
class CollectItemController;

class CollectItemDisplay : public engine::Component {
 public:
  static constexpr float kScatterTime = 0.5f;

  engine::Ref<engine::Image> image;
  float timeTarget = 0.6f;  ///< seconds of the final approach
  engine::Ref<CollectItemController> controller;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override {
    f("image", image);
    f("timeTarget", timeTarget);
  }

  void Init(CollectItemController& owner);
  /// Shows the item's icon (nothing changes for an item without one).
  void SetItemDisplay(const ItemData* itemData);
  /// Straight to `target` from `startCanvas` over `timeTarget`, ease Linear.
  void Move(const ItemData* itemData, engine::Vec2 startCanvas, engine::RectTransform* target,
            std::function<void()> callBack);
  /// Scatters by `GetRandomVector()` over 0.5 s first, then as `Move`.
  void MoveUI(const ItemData* itemData, engine::Vec2 startCanvas, engine::RectTransform* target,
              std::function<void()> callBack);
  /// (±a, ±b, 0) with a, b whole numbers in 40..99, drawn a, sign, b, sign.
  engine::Vec3 GetRandomVector();

  bool IsFlying() const { return tween.IsPlaying(); }

  void OnDisable() override;

 private:
  /// Shared start of both flights: the icon, its counter, its callback and where it starts.
  void Launch(const ItemData* itemData, engine::Vec2 startCanvas, engine::RectTransform* target,
              std::function<void()> callBack);
  void Approach();
  void Land();
  engine::Vec2 TargetPoint();

  engine::Ref<engine::RectTransform> m_target;
  engine::Vec2 m_lastTarget{};
  engine::Vec2 m_from{};
  float m_progress = 0.0f;
  std::function<void()> m_callBack;
};

}  // namespace game
