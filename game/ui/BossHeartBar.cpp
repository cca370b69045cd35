/*
 * Shows a boss's remaining hearts as the horizontal scale of a bar. Init sets the boss, and Show
 * must be called again after the hearts change, since nothing here polls them.
 */
#include "game/ui/BossHeartBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/BossBase.h"
#include "game/frame/Extentions.h"

namespace game {

void BossHeartBar::Fields(engine::FieldVisitor& f) {
  f("IconBoss", IconBoss);
  f("objPercent", objPercent);
}

void BossHeartBar::Init(BossBase* b) {
  boss = b;
  if (b != nullptr) Extentions::SetSprite(IconBoss.Get(), b->Icon());
}

float BossHeartBar::Fill() const {
  const BossBase* b = boss.Get();
  // Also keeps the division below from dividing by zero.
  if (b == nullptr || b->Heart() <= 0) return 0.0f;
  // With 3 of 4 hearts left this gives 0.75.
  return std::clamp(static_cast<float>(b->CurHeat()) / static_cast<float>(b->Heart()), 0.0f, 1.0f);
}

void BossHeartBar::Show() {
  engine::RectTransform* bar = objPercent.Get();
  if (bar == nullptr) return;
  bar->transform().SetLocalScale({Fill(), 1.0f, 1.0f});
}

}  // namespace game
