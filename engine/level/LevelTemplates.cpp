/*
 * Finds the template file for a class name and remembers what each read revealed, failures
 * included. LevelTemplatePath tries its candidates through LevelTemplateInfoOf, which fills a
 * cache held by the engine. Until ClearLevelTemplateInfo empties it, a change on disk to a file
 * already looked up goes unnoticed.
 */
#include "engine/level/LevelTemplates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/platform/DataPath.h"

namespace engine {

namespace {

/// The templates one engine read for planning, by data folder and path.
struct LevelTemplateInfoCache {
  std::map<std::string, LevelTemplateInfo> infos;
};

}  // namespace

const LevelTemplateInfo& LevelTemplateInfoOf(Engine& engine, const std::string& path) {
  // Keyed by data folder and path: no file system call once known.
  const std::string key = DataRoot().string() + "|" + path;
  auto& cache = engine.Service<LevelTemplateInfoCache>().infos;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LevelTemplateInfo info;
  if (auto outline = Templates::Outline(engine, path, &info.why)) {
    if (outline->hasRoot) {
      info.found = true;
      info.outline = std::move(*outline);
    } else {
      info.why = "\"" + path + "\" is not a template document with a \"root\"";
    }
  }
  // Map nodes stay put when others are added, so the returned reference holds until the cache is
  // cleared.
  return cache.emplace(key, std::move(info)).first->second;
}

std::string LevelTemplatePath(Engine& engine, const std::string& folder, const std::string& themeFolder,
                              const std::string& cls, const std::vector<std::string>& families) {
  if (!themeFolder.empty()) {
    std::string themed = folder + "/" + themeFolder + "/" + cls + ".json";
    if (LevelTemplateInfoOf(engine, themed).found) return themed;
  }
  std::string plain = folder + "/" + cls + ".json";
  // Without families there is no alternative left to try, so the plain path is returned without a
  // lookup.
  if (families.empty() || LevelTemplateInfoOf(engine, plain).found) return plain;
  for (const std::string& family : families) {
    std::string inFamily = folder + "/" + family + "/" + cls + ".json";
    if (LevelTemplateInfoOf(engine, inFamily).found) return inFamily;
  }
  return plain;
}

void ClearLevelTemplateInfo(Engine& engine) { engine.Service<LevelTemplateInfoCache>().infos.clear(); }

}  // namespace engine
