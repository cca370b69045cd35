/*
 * Switches listed objects on or off by position and answers whether one is active.
 */
#include "game/ui/DisplayObjects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/frame/Extentions.h"

namespace game {

void DisplayObjects::Active(const std::vector<int>& indexs) {
  // −1 and −2 count as commands only when alone; in a longer list they match no position. With
  // three variants, {0, 2} shows the first and third.
  if (indexs.size() == 1 && (indexs[0] == -1 || indexs[0] == -2)) {
    for (auto& o : lstObj) Extentions::SetActive(o, indexs[0] == -1);
    return;
  }
  for (std::size_t i = 0; i < lstObj.size(); ++i)
    Extentions::SetActive(lstObj[i],
                          std::find(indexs.begin(), indexs.end(), static_cast<int>(i)) != indexs.end());
}

bool DisplayObjects::CheckActiveByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(lstObj.size())) return false;
  const engine::GameObject* o = lstObj[static_cast<std::size_t>(index)].Get();
  return o && o->activeInHierarchy();
}

}  // namespace game
