/*
 * Walks the theme folders below one levels folder, plans each .tmj file in them and records it as
 * an entry with its errors. A second pass checks the numbering, since repeats and gaps show only
 * once a whole theme is known. Lookups then go by the entry's error list: Find passes over a
 * refused level, while Load hands back its errors and instantiates only a level that has none.
 */
#include "engine/level/LevelCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/platform/DataPath.h"

namespace engine {

LevelCatalogue LevelCatalogue::Scan(Engine& engine, const LevelOptions& options,
                                    std::string_view levelsFolder) {
  LevelCatalogue cat;
  cat.m_options = options;
  const std::string folder(levelsFolder);
  std::string why;
  const auto dir = ResolveDataPath(folder, &why);
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) {
    // A folder that cannot be resolved or does not exist gives a catalogue with no entries and
    // this one error.
    cat.m_themeErrors.push_back({folder, 0, "", "", dir ? "no such folder" : why});
    return cat;
  }
  std::vector<std::pair<std::string, std::string>> files;  // theme folder, data-relative file
  for (const auto& theme : std::filesystem::directory_iterator(*dir, ec)) {
    if (!theme.is_directory()) continue;
    for (const auto& f : std::filesystem::directory_iterator(theme.path(), ec))
      if (f.is_regular_file() && f.path().extension() == ".tmj")
        files.emplace_back(theme.path().filename().string(), folder + "/" + theme.path().filename().string() +
                                                                 "/" + f.path().filename().string());
  }
  // Directory iteration has no fixed order, so sorting keeps entries and errors the same from run
  // to run. The order is textual: "10.tmj" comes before "9.tmj".
  std::sort(files.begin(), files.end());
  for (const auto& [theme, file] : files) {
    const LevelPlan plan = PlanLevel(engine, file, options);
    const bool unindexed = std::find(options.unindexedFolders.begin(), options.unindexedFolders.end(),
                                     theme) != options.unindexedFolders.end();
    cat.m_entries.push_back({theme, file, plan.theme, plan.levelMap, plan.errors, unindexed});
  }

  // Indices per theme: no repeats, no gaps.
  std::map<std::string, std::map<int, std::vector<LevelEntry*>>> byTheme;
  // The map below holds pointers into m_entries, so no entry may be added or removed from here on;
  // adding to an entry's own errors is fine.
  for (LevelEntry& e : cat.m_entries) {
    if (e.unindexed) continue;  // checked, but outside the themes' numbering
    // An entry without an index stays out of the numbering, so the place it was meant for can also
    // be reported as a gap.
    if (e.levelMap < 0) {
      e.errors.push_back({e.file, 0, "", "levelMap",
                          "no level index: set the levelMap map property or name the file NN.tmj"});
      continue;
    }
    byTheme[e.themeFolder][e.levelMap].push_back(&e);
  }
  for (auto& [theme, levels] : byTheme) {
    for (auto& [index, list] : levels) {
      if (list.size() < 2) continue;
      // Each copy gets one error for every other copy: three files with index 2 get two errors
      // each, and all three are refused.
      for (LevelEntry* e : list)
        for (LevelEntry* other : list)
          if (other != e)
            e->errors.push_back({e->file, 0, "", "levelMap",
                                 "duplicate levelMap " + std::to_string(index) + " in theme " + theme + ": " +
                                     other->file + " has it too"});
    }
    int expected = 0;
    for (const auto& [index, list] : levels) {
      // Relies on the map's ascending keys. For indices 0, 1 and 4, `expected` is 2 on reaching 4,
      // so 2 and 3 are reported and it moves on to 5. A refused level that has an index still
      // fills its place.
      for (; expected < index; ++expected)
        cat.m_themeErrors.push_back({folder + "/" + theme, 0, "", "levelMap",
                                     "gap in the level indices: no level " + std::to_string(expected) +
                                         " (indices must run 0, 1, 2, ...)"});
      expected = index + 1;
    }
  }
  return cat;
}

std::vector<LevelError> LevelCatalogue::AllErrors() const {
  std::vector<LevelError> all;
  for (const LevelEntry& e : m_entries) all.insert(all.end(), e.errors.begin(), e.errors.end());
  all.insert(all.end(), m_themeErrors.begin(), m_themeErrors.end());
  return all;
}

std::vector<std::string> LevelCatalogue::Themes() const {
  std::set<std::string> themes;
  for (const LevelEntry& e : m_entries)
    if (!e.unindexed) themes.insert(e.themeFolder);
  return {themes.begin(), themes.end()};
}

const LevelEntry* LevelCatalogue::Find(std::string_view themeFolder, int levelMap) const {
  for (const LevelEntry& e : m_entries)
    if (!e.unindexed && e.themeFolder == themeFolder && e.levelMap == levelMap && e.ok()) return &e;
  return nullptr;
}

LevelLoadResult LevelCatalogue::Load(Engine& engine, std::string_view themeFolder, int levelMap,
                                     Transform* parent) const {
  // The first match decides. Entries that share an index all carry errors, so it does not matter
  // which of them is met first.
  for (const LevelEntry& e : m_entries) {
    if (e.unindexed || e.themeFolder != themeFolder || e.levelMap != levelMap) continue;
    if (!e.ok()) {
      LevelLoadResult refused;
      refused.errors = e.errors;
      return refused;
    }
    // Uses the options kept by Scan, so the level is loaded under the same ones it was planned
    // with.
    return LoadLevel(engine, e.file, m_options, parent);
  }
  LevelLoadResult none;
  none.errors.push_back({"levels/" + std::string(themeFolder), 0, "", "",
                         "no level " + std::to_string(levelMap) + " in theme " + std::string(themeFolder)});
  return none;
}

}  // namespace engine
