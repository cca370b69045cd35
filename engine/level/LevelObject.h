#pragma once
/// Marks what the level loader made: each Tiled object gets a `LevelObject` (its id and
/// class), the level's root a `LevelInfo` (where the level came from and its extent).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class LevelObject final : public Component {
 public:
  /// The Tiled object id (unique in its map, > 0).
  int tiledId = 0;
  /// The Tiled class, which named the template.
  std::string className;
  void Fields(FieldVisitor& f) override;
};

class LevelInfo final : public Component {
 public:
  /// Data-relative map file ("levels/grassfield/00.tmj").
  std::string levelFile;
  /// The theme folder ("grassfield") and the `theme` map property ("GrassField", may be "").
  std::string themeFolder;
  std::string theme;
  /// The level index (`levelMap` map property, else the file's number), -1 when unknown.
  int levelMap = -1;
  /// The map's area in the world, units (bottom-left and top-right corners).
  Vec2 worldMin;
  Vec2 worldMax;
  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
