#include "engine/level/LevelTemplates.h"

#include <map>

#include "engine/platform/DataPath.h"

namespace engine {

namespace {

std::map<std::string, LevelTemplateInfo>& InfoCache() {
  static std::map<std::string, LevelTemplateInfo> cache;
  return cache;
}

}  // namespace

const LevelTemplateInfo& LevelTemplateInfoOf(const std::string& path) {
  // Keyed by data folder and path: no file system call once known.
  const std::string key = DataRoot().string() + "|" + path;
  auto& cache = InfoCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LevelTemplateInfo info;
  if (auto outline = Templates::Outline(path, &info.why)) {
    if (outline->hasRoot) {
      info.found = true;
      info.outline = std::move(*outline);
    } else {
      info.why = "\"" + path + "\" is not a template document with a \"root\"";
    }
  }
  return cache.emplace(key, std::move(info)).first->second;
}

std::string LevelTemplatePath(const std::string& folder, const std::string& themeFolder,
                              const std::string& cls) {
  if (!themeFolder.empty()) {
    std::string themed = folder + "/" + themeFolder + "/" + cls + ".json";
    if (LevelTemplateInfoOf(themed).found) return themed;
  }
  return folder + "/" + cls + ".json";
}

void ClearLevelTemplateInfo() { InfoCache().clear(); }

}  // namespace engine
