#pragma once
/// Writing a file so that a crash at any moment leaves either the old or the new contents:
/// write a temporary file in the same folder, flush it to disk, move the current file to
/// the backup name, rename the temporary into place, flush the folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class WriteStage {
  TempWritten,  ///< the temporary file is complete and flushed
  BackupMoved,  ///< the old file now has the backup name; the main name is free
  Replaced,     ///< the new file is in place
};

/// Called between the stages (tests use it to die mid-write).
using WriteStageHook = std::function<void(WriteStage)>;

/// Returns false (after logging why) when the file could not be written; the old file and
/// backup are then as they were.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const std::filesystem::path& backup, const WriteStageHook& hook = {});

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
