/*
 * Replaces a file by way of a temporary, and reads whole files back. The writer goes through
 * FileOps in a fixed order and clears up the temporary when a step before the final rename fails.
 * The reader opens just the path it is given and does not look for a temporary or a backup.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

// Appends to the full name, extension included, and stays in the same folder, so the final rename
// does not cross file systems.
fs::path TemporaryFileFor(const fs::path& path) { return fs::path(path).concat(".tmp"); }

bool WriteFileAtomically(const fs::path& path, std::string_view contents, const fs::path& backup,
                         const WriteStageHook& hook, FileOps& ops, std::string* why) {
  const fs::path temp = TemporaryFileFor(path);
  auto fail = [&](const std::string& what, const fs::path& file, int err) {
    if (why) *why = what + " " + file.string() + ": " + std::strerror(err);
    return false;
  };
  if (!ops.CreateFolders(path.parent_path()))
    return fail("cannot make the folder", path.parent_path(), errno);

  const int fd = ops.OpenForWrite(temp);
  if (fd < 0) return fail("cannot write", temp, errno);
  bool written = ops.Write(fd, contents) && ops.Sync(fd);
  // Saved at once, because Close and Remove may change errno. A Close error counts only if the
  // write itself had succeeded.
  int err = errno;
  if (!ops.Close(fd) && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    ops.Remove(temp);
    return fail("cannot write", temp, err);
  }
  if (hook) hook(WriteStage::TempWritten);

  // A first write has no old file, so nothing is moved here and nothing is put back if the next
  // rename fails.
  const bool keepBackup = !backup.empty() && ops.Exists(path);
  if (keepBackup && !ops.Rename(path, backup)) {
    err = errno;
    ops.Remove(temp);
    return fail("cannot keep the backup", backup, err);
  }
  if (hook) hook(WriteStage::BackupMoved);

  if (!ops.Rename(temp, path)) {
    err = errno;
    if (keepBackup) ops.Rename(backup, path);  // put the old file back under its name
    ops.Remove(temp);
    return fail("cannot replace", path, err);
  }
  if (!ops.SyncFolder(path.parent_path())) {
    // The new file is in place but its name may not be on the disk yet: a failure, so the
    // caller writes again.
    return fail("cannot flush the folder of", path, errno);
  }
  if (hook) hook(WriteStage::Replaced);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so the result is an empty string and not
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace engine
