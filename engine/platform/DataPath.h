#pragma once
/// The data folder and the rule for paths that come from data: relative, inside the folder,
/// no "..", no absolute paths, so a document cannot make the game read outside its data.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

void SetDataRoot(std::filesystem::path root);
const std::filesystem::path& DataRoot();

/// The full path of `relative` under the data folder, or nothing (with `why`) when the
/// path is empty, absolute or climbs out of the folder.
std::optional<std::filesystem::path> ResolveDataPath(std::string_view relative, std::string* why = nullptr);

}  // namespace engine
