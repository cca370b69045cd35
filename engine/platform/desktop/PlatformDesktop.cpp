// The desktop side of Platform.h: a display server, threads, a loop of our own, files on disk.
#include <malloc.h>

#include <cstdlib>

#include "engine/platform/Platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define BQ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BQ_ASAN 1
#endif
#endif
#ifdef BQ_ASAN
// The sanitizer's allocator counts what is in use (its own header is not installed with
// every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace engine::platform {

std::string_view Name() { return "desktop"; }

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool HasWorkerThreads() { return true; }

bool PacesFrames() { return false; }

bool HasFileLocks() { return true; }

std::size_t HeapInUse() {
#ifdef BQ_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void SavesWritten(const std::filesystem::path&) {}

}  // namespace engine::platform
