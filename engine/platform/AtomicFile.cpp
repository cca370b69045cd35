#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view contents, const fs::path& backup,
                         const WriteStageHook& hook) {
  const fs::path temp = fs::path(path).concat(".tmp");
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!written) {
    Log::Error("cannot write " + temp.string() + ": " + std::strerror(err));
    fs::remove(temp, ec);
    return false;
  }
  if (hook) hook(WriteStage::TempWritten);

  if (fs::exists(path, ec)) {
    fs::rename(path, backup, ec);
    if (ec) {
      Log::Error("cannot keep backup " + backup.string() + ": " + ec.message());
      fs::remove(temp, ec);
      return false;
    }
  }
  if (hook) hook(WriteStage::BackupMoved);

  fs::rename(temp, path, ec);
  if (ec) {
    Log::Error("cannot replace " + path.string() + ": " + ec.message());
    return false;
  }
  SyncFolder(path.parent_path());
  if (hook) hook(WriteStage::Replaced);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace engine
