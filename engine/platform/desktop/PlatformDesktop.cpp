// The desktop side of Platform.h: a display server, threads, a loop of our own, files on disk.
#include <cstdlib>

#include "engine/platform/Platform.h"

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

void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void SavesWritten(const std::filesystem::path&) {}

}  // namespace engine::platform
