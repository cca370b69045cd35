#pragma once
/// Writing a file so that a crash at any moment leaves either the old or the new contents:
/// write a temporary file ("<name>.tmp") in the same folder, flush it to disk, move the
/// current file to the backup name, rename the temporary into place, flush the folder.
/// A crash between the last two renames leaves no file under the main name, but the
/// complete temporary and the backup (readers look at both: PreferenceStore).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileOps.h"

namespace engine {

enum class WriteStage {
  TempWritten,  ///< the temporary file is complete and flushed
  BackupMoved,  ///< the old file now has the backup name; the main name is free
  Replaced,     ///< the new file is in place
};

/// Called between the stages (tests use it to die mid-write).
using WriteStageHook = std::function<void(WriteStage)>;

/// The temporary file a write of `path` goes through.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

/// Returns false, with the reason in `why` ("cannot write prefs.json.tmp: No space left on
/// device"), when the file could not be written; the old file is then in place. An empty
/// `backup` keeps none. Nothing is logged: the caller decides what to tell. Every file
/// operation goes through `ops`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const std::filesystem::path& backup, const WriteStageHook& hook = {},
                         FileOps& ops = FileOps::System(), std::string* why = nullptr);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
