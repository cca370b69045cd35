/*
 * Appends stamped lines through one open descriptor and counts the bytes itself, so checking the
 * limit needs no system call per line. Rotation happens before a write: the full file is closed
 * and renamed, then Open sets a new descriptor and size together.
 */
#include "engine/platform/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace engine {

LogFile::LogFile(std::filesystem::path file, std::size_t maxBytes)
    : m_path(std::move(file)), m_max(maxBytes) {
  Open();
}

LogFile::~LogFile() {
  if (m_fd >= 0) ::close(m_fd);
}

void LogFile::Open() {
  m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  struct stat st {};
  // An existing file's bytes count towards the limit, so a restart goes on filling it.
  m_size = m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void LogFile::Write(LogLevel level, std::string_view message) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[48];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::string line = stamp;
  char frac[8];
  std::snprintf(frac, sizeof frac, ".%03d ", ms);
  line += frac;
  line += level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  line += message;
  line += '\n';
  // With a limit of 100, 90 bytes held and a 20-byte line, 110 > 100 rotates first. An empty file
  // takes even an overlong line.
  if (m_size > 0 && m_size + line.size() > m_max) {
    if (m_fd >= 0) ::close(m_fd);
    std::error_code ec;
    std::filesystem::rename(m_path, std::filesystem::path(m_path).concat(".1"), ec);
    Open();
  }
  if (m_fd < 0) return;
  if (::write(m_fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) m_size += line.size();
}

}  // namespace engine
