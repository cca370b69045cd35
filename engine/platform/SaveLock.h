#pragma once
/// Keeps one process at a time writing a save folder: an exclusive `flock` on a lock file
/// in it, held while the object lives (the system drops it when the process dies, killed
/// or not). A second copy of the game on the same folder finds it held and must not write,
/// or the two would overwrite each other's progress. Where the platform has no file locks
/// (a page: `platform::HasFileLocks`) the folder is held at once and no lock file is made.

#include <filesystem>

namespace engine {

class SaveLock {
 public:
  enum class State {
    Held,         ///< this process holds the folder
    HeldByOther,  ///< another process holds it: do not write
    Unavailable,  ///< the lock file cannot be made (no folder, read-only): try again later
  };

  /// Tries to take the lock on `lockFile` at once (never waits).
  explicit SaveLock(std::filesystem::path lockFile);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  /// Tries again unless held already; the new state.
  State Retry();
  State state() const { return m_state; }
  const std::filesystem::path& file() const { return m_file; }

 private:
  std::filesystem::path m_file;
  int m_fd = -1;
  State m_state = State::Unavailable;
};

}  // namespace engine
