#pragma once
/// The level catalogue of one theme: its level templates in display order. A level is
/// identified by its index (`levelMap`), not by its position in the list.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/data/Theme.h"

namespace game {

/// One level template as the catalogue lists it.
struct LevelEntry {
  game::Theme theme = game::Theme::GrassField;
  int levelMap = 0;         ///< 0-based level index
  engine::TemplateRef map;  ///< the level's root template (data/levels/...)
  bool boss = false;        ///< the level ends with a boss (the level page marks it)

  void Fields(engine::FieldVisitor& f) {
    f("theme", theme);
    f("levelMap", levelMap);
    f("map", map);
    f("boss", boss);
  }
};

struct LevelsTheme {
  std::vector<LevelEntry> lstLevels;

  const std::vector<LevelEntry>& LstLevels() const { return lstLevels; }
  int AmountLevel() const { return static_cast<int>(lstLevels.size()); }

  /// The first level whose index is `lvl`; else the first of the list when `defaul`
  /// (null when empty); else null.
  const LevelEntry* GetMapByIndex(int lvl, bool defaul) const;
  /// Appends a level and logs "Add new map" (authoring only).
  void AddNewMap(const LevelEntry& newMap);

  void Fields(engine::FieldVisitor& f) { f("lstLevels", lstLevels); }
};

}  // namespace game
