#pragma once
/// Map objects to templates: which template a class names and what planning needs to know
/// of it (that it can be instanced, which components its root has). Read through
/// `Templates::Outline`, so the template format is parsed in one place.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class Engine;

struct LevelTemplateInfo {
  bool found = false;
  std::string why;  ///< when not found: "\"templates/Lever2.json\" does not exist"
  TemplateOutline outline;
  bool Has(std::string_view type) const { return outline.Has(type); }
};

/// The info of `data/<path>`, read once per engine, data folder and path (until
/// ClearLevelCache).
const LevelTemplateInfo& LevelTemplateInfoOf(Engine& engine, const std::string& path);

/// The template of class `cls`: `<folder>/<themeFolder>/<cls>.json` when that exists, else
/// `<folder>/<cls>.json` when that exists, else the first `<folder>/<family>/<cls>.json` of
/// `families` that exists, else `<folder>/<cls>.json` (which then names the missing file).
std::string LevelTemplatePath(Engine& engine, const std::string& folder, const std::string& themeFolder,
                              const std::string& cls, const std::vector<std::string>& families = {});

/// Forgets what `LevelTemplateInfoOf` read for `engine`.
void ClearLevelTemplateInfo(Engine& engine);

}  // namespace engine
