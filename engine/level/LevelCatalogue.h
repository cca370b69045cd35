#pragma once
/// Every level under data/levels/<themeFolder>/NN.tmj, planned and checked once. A theme's
/// levels are identified by `levelMap` (the map property, else the file's number), which
/// must run 0, 1, 2, ... without gaps or repeats (except in `LevelOptions::unindexedFolders`,
/// test levels found by their file). A level with errors is refused: `Find`
/// does not return it and `Load` answers with its errors, so a broken level never reaches
/// the game.

#include <string>
#include <string_view>
#include <vector>

#include "engine/level/LevelLoader.h"

namespace engine {

struct LevelEntry {
  std::string themeFolder;  ///< "grassfield"
  std::string file;         ///< data-relative path
  std::string theme;        ///< `theme` map property ("" when absent)
  int levelMap = -1;
  std::vector<LevelError> errors;
  /// In one of `LevelOptions::unindexedFolders`: checked, never numbered, and not a theme's
  /// level (`Find`, `Load` and `Themes` skip it).
  bool unindexed = false;
  bool ok() const { return errors.empty(); }
};

class LevelCatalogue {
 public:
  /// Scans `data/<levelsFolder>`, planning each map for `engine` (see `PlanLevel`): each
  /// sub-folder with .tmj files is a theme. Folders without maps (Tiled object templates)
  /// are skipped.
  static LevelCatalogue Scan(Engine& engine, const LevelOptions& options = {},
                             std::string_view levelsFolder = "levels");

  /// Every level found, by theme folder then file name.
  const std::vector<LevelEntry>& entries() const { return m_entries; }
  /// Errors of a theme as a whole (a gap in its indices).
  const std::vector<LevelError>& themeErrors() const { return m_themeErrors; }
  /// Every error: the levels' and the themes'.
  std::vector<LevelError> AllErrors() const;
  /// Theme folders, sorted.
  std::vector<std::string> Themes() const;
  /// The level, or null when there is none or it was refused.
  const LevelEntry* Find(std::string_view themeFolder, int levelMap) const;
  /// Instantiates a level of the catalogue in `engine`; a missing or refused level makes
  /// nothing and answers with the errors.
  LevelLoadResult Load(Engine& engine, std::string_view themeFolder, int levelMap,
                       Transform* parent = nullptr) const;

 private:
  LevelOptions m_options;
  std::vector<LevelEntry> m_entries;
  std::vector<LevelError> m_themeErrors;
};

}  // namespace engine
