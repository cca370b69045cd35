#pragma once
/// The file-system calls a save makes, one virtual function each, so that a test can make
/// any one of them fail (a full disk, a folder where a file should be, a failing flush)
/// and check that the previous save survives. `FileOps::System()` is the real one.
/// Every call reports failure as false (or -1) with `errno` set, like the calls it wraps.

#include <filesystem>
#include <string_view>

namespace engine {

class FileOps {
 public:
  virtual ~FileOps() = default;

  /// Makes `folder` and its parents; true when it exists afterwards.
  virtual bool CreateFolders(const std::filesystem::path& folder);
  /// Opens `file` for writing, created (mode 0600) or truncated; -1 on failure.
  virtual int OpenForWrite(const std::filesystem::path& file);
  /// Writes all of `data` (retrying short writes).
  virtual bool Write(int fd, std::string_view data);
  /// Flushes the file's contents to the disk (fsync).
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  /// Renames, replacing `to` if it exists (rename(2): atomic within one file system).
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Flushes a folder's entries (renames) to the disk.
  virtual bool SyncFolder(const std::filesystem::path& folder);
  /// Removes a file; true when it is gone afterwards (also when it never was).
  virtual bool Remove(const std::filesystem::path& file);
  virtual bool Exists(const std::filesystem::path& file);

  /// The real file system.
  static FileOps& System();
};

}  // namespace engine
