#pragma once
/// The icon and amount of one reward: an item stack, or a pack shown by its own icon and its
/// first reward's amount. Used by the reward page, its slots and the wheel's slots. A ball
/// whose catalogue entry has no icon is drawn by `ballFigure` in its skin instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/ItemStack.h"
#include "game/data/Pack.h"

namespace engine {
class Image;
class Text;
class UiFigure;
}  // namespace engine

namespace game {

class ItemStackShow : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> txtAmount;
  /// Put before the amount ("x", "+" ...).
  std::string addBefor;
  /// May be absent: draws a ball without an icon of its own.
  engine::Ref<engine::UiFigure> ballFigure;

  void Fields(engine::FieldVisitor& f) override;
  void Show(const ItemStack& item);
  /// The pack's icon with the amount of its first reward (a pack without rewards shows 0).
  void Show(const Pack& pack);
  /// What the label reads for `amount`.
  std::string AmountText(int amount) const { return addBefor + std::to_string(amount); }

 private:
  /// Shows `sprite` (when set), or the ball figure for `item` when it is a ball.
  void ShowIcon(const engine::AssetPath& sprite, ItemID item);
};

}  // namespace game
