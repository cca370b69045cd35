#pragma once
/// The log kept in a file (the save folder's "ballquest.log"): every line with its time and
/// level, appended as it comes. It stays small: past `maxBytes` the file becomes
/// "<name>.1" (replacing the older one) and a new one starts, so at most twice `maxBytes`
/// are kept. A file that cannot be written drops its lines; nothing is ever thrown.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/platform/Log.h"

namespace engine {

class LogFile {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  explicit LogFile(std::filesystem::path file, std::size_t maxBytes = kMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Appends "2026-03-14 10:00:00.250 warning: message" (Log's sinks are called one at a
  /// time, so this needs no lock of its own).
  void Write(LogLevel level, std::string_view message);
  const std::filesystem::path& path() const { return m_path; }

 private:
  void Open();
  std::filesystem::path m_path;
  std::size_t m_max;
  std::size_t m_size = 0;
  int m_fd = -1;
};

}  // namespace engine
