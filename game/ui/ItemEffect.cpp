/*
 * Plays a present's opening and swaps it for the reward when a delayed call fires. Both `Show`
 * overloads fill in the reward and then go through `ShowEffect`, which hides it, starts the clip
 * and keeps the delay in `tween`. Restarting, disabling or destroying the slot kills that delay,
 * so a stale one cannot end a newer opening early.
 */
#include "game/ui/ItemEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Figure.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEffects.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"
#include "game/ui/ItemStackShow.h"

namespace game {

void ItemEffect::Fields(engine::FieldVisitor& f) {
  f("skeletonGraphic", skeletonGraphic);
  f("anim_Open", anim_Open);
  f("itemShow", itemShow);
  f("presentScale", presentScale);
}

void ItemEffect::OnDisable() { Extentions::KillTween(tween); }
void ItemEffect::OnDestroy() { Extentions::KillTween(tween); }

void ItemEffect::SetupBeforActive() {
  Extentions::KillTween(tween);
  if (ItemStackShow* show = itemShow.Get()) show->gameObject().SetActive(false);
  if (engine::UiFigure* fig = skeletonGraphic.Get()) fig->gameObject().SetActive(false);
}

void ItemEffect::Show(const ItemStack& item) {
  if (ItemStackShow* show = itemShow.Get()) show->Show(item);
  ShowEffect();
}

void ItemEffect::Show(const Pack& pack) {
  if (ItemStackShow* show = itemShow.Get()) show->Show(pack);
  ShowEffect();
}

float ItemEffect::SlotHeight() const {
  // The grid sizes its cells at its next layout pass: ask it, not the rect laid out before.
  if (const engine::Transform* parent = transform().parent())
    if (const auto* grid = parent->gameObject().GetComponent<engine::GridLayoutGroup>())
      return grid->cellSize.y;
  // Outside a grid the laid-out rect decides; without a rect the height is 0.
  const auto* rt = GetComponent<engine::RectTransform>();
  return rt ? rt->rect().h : 0.0f;
}

void ItemEffect::ShowEffect() {
  if (ItemStackShow* show = itemShow.Get()) show->gameObject().SetActive(false);
  float seconds = kFallbackOpen;
  if (engine::UiFigure* fig = skeletonGraphic.Get()) {
    fig->gameObject().SetActive(true);
    // A 200-unit cell with `presentScale` 0.01 gives a figure scale of 2.
    if (presentScale > 0.0f) fig->scale = SlotHeight() * presentScale;
    fig->Initialize();
    // The wait follows the clip's own length; with no track entry it stays at `kFallbackOpen`.
    if (engine::TrackEntry* entry = fig->SetAnimation(0, anim_Open, false)) seconds = entry->duration();
  }
  Extentions::KillTween(tween);
  // The delayed call holds a `Ref` instead of `this`, so it can tell when the slot is gone and do
  // nothing.
  engine::Ref<ItemEffect> self(this);
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), seconds,
              [self] {
                ItemEffect* me = self.Get();
                if (me == nullptr) return;
                if (SoundManager* s = SoundManager::Existing()) s->PlaySound(SoundManager::SoundTag::OnOpen);
                if (ItemStackShow* show = me->itemShow.Get()) show->gameObject().SetActive(true);
                if (engine::UiFigure* fig = me->skeletonGraphic.Get()) fig->gameObject().SetActive(false);
              },
              true)
              .SetLink(gameObject());
}

}  // namespace game
