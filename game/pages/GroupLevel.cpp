/*
 * Routes one map entry to one of the cell's level buttons; an index out of range is ignored, and
 * the button is switched on before its LevelShow draws, or off for a null map.
 */
#include "game/pages/GroupLevel.h"

#include "engine/core/GameObject.h"
#include "game/pages/LevelShow.h"

namespace game {

void GroupLevel::Fields(engine::FieldVisitor& f) { f("lstLevelSHow", lstLevelSHow); }

void GroupLevel::Show(int inDex, const LevelEntry* map, LevelPage* levelPage) {
  if (inDex < 0 || inDex >= static_cast<int>(lstLevelSHow.size())) return;
  LevelShow* show = lstLevelSHow[static_cast<std::size_t>(inDex)].Get();
  if (show == nullptr) return;
  show->gameObject().SetActive(map != nullptr);
  if (map != nullptr) show->Show(levelPage, *map);
}

}  // namespace game
