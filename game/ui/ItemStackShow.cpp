/*
 * Fills in a reward's picture and amount label. Both `Show` overloads reduce their input to a
 * sprite, an item and an amount; `ShowIcon` then picks either the image or the ball figure.
 */
#include "game/ui/ItemStackShow.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/data/ItemData.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"

namespace game {

void ItemStackShow::Fields(engine::FieldVisitor& f) {
  f("icon", icon);
  f("txtAmount", txtAmount);
  f("addBefor", addBefor);
  f("ballFigure", ballFigure);
}

void ItemStackShow::ShowIcon(const engine::AssetPath& sprite, ItemID item) {
  const ItemData* data = Extentions::GetItemDataByItemID(item);
  engine::UiFigure* fig = ballFigure.Get();
  // The figure is used only if the sprite path is empty and the item is a ball with catalogue
  // data; otherwise the image stays on, even without a sprite.
  const bool figure = sprite.path.empty() && fig != nullptr && data != nullptr && Extentions::IsBall(item);
  if (fig != nullptr) {
    // Switched both ways, so a slot reused for another reward does not keep the old ball.
    fig->gameObject().SetActive(figure);
    if (figure) {
      // The ball is one figure unit across: as wide as the figure's own rect.
      if (const auto* rt = fig->GetComponent<engine::RectTransform>(); rt && rt->rect().h > 0.0f)
        fig->scale = std::min(rt->rect().w, rt->rect().h);
      // The skin is named by the number alone: `BallID` 7 gives "7". It is set before
      // `Initialize`.
      fig->initialSkin = std::to_string(data->BallID);
      fig->Initialize();
    }
  }
  if (engine::Image* image = icon.Get()) {
    image->gameObject().SetActive(!figure);
    Extentions::SetSprite(image, sprite);
  }
}

void ItemStackShow::Show(const ItemStack& item) {
  const ItemData* data = Extentions::GetItemDataByItemID(item.ItemID);
  ShowIcon(data ? data->Icon() : engine::AssetPath{}, item.ItemID);
  Extentions::SetText(txtAmount.Get(), AmountText(item.Amount));
}

void ItemStackShow::Show(const Pack& pack) {
  // `front()` is undefined on an empty vector, so a default stack stands in.
  const ItemStack first = pack.lstReward.empty() ? ItemStack{} : pack.lstReward.front();
  ShowIcon(pack.Icon(), first.ItemID);
  Extentions::SetText(txtAmount.Get(), AmountText(first.Amount));
}

}  // namespace game
