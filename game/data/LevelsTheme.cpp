/*
 * Looks levels up by their index and appends new ones, both on the one list `lstLevels`.
 */
#include "game/data/LevelsTheme.h"

#include "engine/platform/Log.h"

namespace game {

const LevelEntry* LevelsTheme::GetMapByIndex(int lvl, bool defaul) const {
  for (const LevelEntry& e : lstLevels)
    if (e.levelMap == lvl) return &e;
  // The pointer aims into `lstLevels`, so an `AddNewMap` may invalidate it.
  if (defaul && !lstLevels.empty()) return &lstLevels.front();
  return nullptr;
}

void LevelsTheme::AddNewMap(const LevelEntry& newMap) {
  lstLevels.push_back(newMap);
  engine::Log::Info("Add new map");
}

}  // namespace game
