#pragma once
/// One slot of the reward page's grid: a closed present that bursts open on `ShowEffect` and
/// then shows its reward (`itemShow`). The opening runs on real time, so a paused game still
/// opens its presents.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemStack.h"
#include "game/data/Pack.h"

namespace engine {
class UiFigure;
}

namespace game {

class ItemStackShow;

class ItemEffect : public engine::Component {
 public:
  /// Seconds of an opening when the present has no `anim_Open` clip.
  static constexpr float kFallbackOpen = 0.5f;

  /// The closed present.
  engine::Ref<engine::UiFigure> skeletonGraphic;
  /// Its opening clip.
  std::string anim_Open = "Open";
  engine::Ref<ItemStackShow> itemShow;
  /// The present's size: figure scale per canvas unit of the slot's height (cells change size
  /// with the number of rewards); 0 keeps the figure's own scale.
  float presentScale = 0.0f;
  /// The pending end of the opening.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Hides the reward and the present (before the slot is shown).
  void SetupBeforActive();
  void Show(const ItemStack& item);
  void Show(const Pack& pack);
  /// Plays the opening; at its end the `OnOpen` sound plays and the reward shows.
  void ShowEffect();
  /// True from `ShowEffect` until the reward shows.
  bool Opening() const { return tween.IsPlaying(); }

 private:
  float SlotHeight() const;
};

}  // namespace game
