#include "game/frame/Extentions.h"

#include <cstdio>

#include "game/data/DataManager.h"

namespace game {

void Extentions::KillTween(engine::TweenHandle& tween) {
  if (tween.IsPlaying()) tween.Kill();
}

void Extentions::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

std::string Extentions::GetLocaline(int timeSecend) {
  if (timeSecend < 0) timeSecend = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", timeSecend / 60, timeSecend % 60);
  return buf;
}

const game::ItemData* Extentions::GetItemDataByItemID(game::ItemID id) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetItemDataByID(id) : nullptr;
}

ItemStack* Extentions::GetItemSaveByItemID(game::ItemID id) {
  DataManager* dm = DataManager::Instance();
  return dm ? &dm->PlayerData().GetItemStackByID(id) : nullptr;
}

std::vector<ItemStack> Extentions::GetMutiItemStack(const std::vector<ItemStack>& lstStack, int Muti) {
  std::vector<ItemStack> out;
  out.reserve(lstStack.size());
  for (const ItemStack& s : lstStack) out.push_back(s.Mutiple(Muti));
  return out;
}

}  // namespace game
