#include "engine/platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Platform.h"

namespace engine {

SaveLock::SaveLock(std::filesystem::path lockFile) : m_file(std::move(lockFile)) { Retry(); }

SaveLock::~SaveLock() {
  if (m_fd >= 0) ::close(m_fd);  // closing drops the lock
}

SaveLock::State SaveLock::Retry() {
  if (m_state == State::Held) return m_state;
  if (!platform::HasFileLocks()) return m_state = State::Held;  // nothing else can reach the folder
  if (m_fd < 0) m_fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return m_state = State::Unavailable;
  while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // EWOULDBLOCK: someone holds it. Anything else (no locks on this file system): go
    // on unlocked rather than never saving.
    if (errno == EWOULDBLOCK) return m_state = State::HeldByOther;
    ::close(m_fd);
    m_fd = -1;
    return m_state = State::Held;
  }
  return m_state = State::Held;
}

}  // namespace engine
