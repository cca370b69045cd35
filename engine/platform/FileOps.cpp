/*
 * Wraps the POSIX calls behind a save, leaving the reason for a failure in errno. The object holds
 * no state and the caller owns the descriptors it gets, so one shared instance can serve many
 * callers.
 */
#include "engine/platform/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace fs = std::filesystem;

bool FileOps::CreateFolders(const fs::path& folder) {
  if (folder.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder, ec)) return true;
  // The std::filesystem calls report through `ec`, so errno is given a value here.
  errno = ENOTDIR;
  return false;
}

int FileOps::OpenForWrite(const fs::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

bool FileOps::Write(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write only the rest is sent: 4 of 10 bytes written leaves 6 for the next
    // round.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileOps::Sync(int fd) { return ::fsync(fd) == 0; }

bool FileOps::Close(int fd) { return ::close(fd) == 0; }

bool FileOps::Rename(const fs::path& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileOps::SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // close may change errno, so the value from fsync is kept across it.
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

bool FileOps::Remove(const fs::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

bool FileOps::Exists(const fs::path& file) { return ::access(file.c_str(), F_OK) == 0; }

FileOps& FileOps::System() {
  static FileOps ops;
  return ops;
}

}  // namespace engine
