#include "engine/platform/DataPath.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Process-wide on purpose: the data folder is where this program's content is installed,
// the same for every engine of the process (set once from the command line or by a test).
fs::path& Root() {
  static fs::path root = fs::path(BQ_DEFAULT_DATA_DIR);
  return root;
}
}  // namespace

void SetDataRoot(fs::path root) { Root() = std::move(root); }
const fs::path& DataRoot() { return Root(); }

std::optional<fs::path> ResolveDataPath(std::string_view relative, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<fs::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (relative.empty()) return fail("empty path");
  if (relative.find('\0') != std::string_view::npos) return fail("path contains a NUL byte");
  const fs::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return fail("absolute path");
  for (const fs::path& part : p)
    if (part == "..") return fail("path leaves the data folder");
  return Root() / p.lexically_normal();
}

}  // namespace engine
