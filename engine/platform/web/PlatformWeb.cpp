// The browser side of Platform.h: one thread, the page's animation frames, saves kept in
// IndexedDB (the page's script mounts the save folder and reads it back before main).
#include <emscripten.h>
#include <malloc.h>

#include <memory>

#include "engine/platform/Platform.h"

namespace engine::platform {

namespace {
void Frame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if (!(*frame)()) emscripten_cancel_main_loop();
}
}  // namespace

std::string_view Name() { return "web"; }

bool HasDisplay() { return true; }

bool HasWorkerThreads() { return false; }

bool PacesFrames() { return true; }

// The save folder is the page's own copy in memory.
bool HasFileLocks() { return false; }

// Emscripten's allocator has the older mallinfo only.
std::size_t HeapInUse() { return static_cast<std::size_t>(mallinfo().uordblks); }

void RunMainLoop(std::function<bool()> frame) {
  // Lives as long as the page: the browser calls it after main has given up its turn.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0: at the display's own rate; true: main does not go on (its locals stay as they are).
  emscripten_set_main_loop_arg(&Frame, kept, 0, true);
}

void SavesWritten(const std::filesystem::path&) {
  // One copy at a time; a save during a copy asks for one more after it. (No strict
  // equality here: the formatter would split the operator inside the macro.)
  EM_ASM({
    if (Module.ballquestSync) Module.ballquestSync();
  });
}

}  // namespace engine::platform
