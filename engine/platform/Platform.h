#pragma once
/// What the engine and the app do differently on each platform, in one place. The build
/// picks one implementation folder: engine/platform/desktop (Linux) or engine/platform/web
/// (the browser, through emscripten); the rest of the code asks these functions and never
/// tests the platform itself. Fonts (FontFiles.h) and HTTP (HttpRequest.h) are the other
/// two parts that differ.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine::platform {

/// Short name of the platform ("desktop", "web").
std::string_view Name();

/// True when a window can be opened: a display server on the desktop, always in a page.
bool HasDisplay();

/// True when work may run on other threads (audio device opening, HTTP). A page has one
/// thread: what would go to a worker runs on the main thread or through the browser.
bool HasWorkerThreads();

/// Runs `frame` once per displayed frame until it returns false. The desktop loops here and
/// returns then. The browser calls `frame` from its animation frames and this never returns
/// (main's stack stays as it was, so what `frame` refers to there stays alive); when `frame`
/// returns false the frames stop.
void RunMainLoop(std::function<bool()> frame);

/// True when the platform paces `RunMainLoop`'s frames itself (the browser's animation
/// frames): a frame must then never sleep, which would stall the page.
bool PacesFrames();

/// True when a file lock (`flock`, SaveLock) keeps other processes off a save folder. A page
/// has no such lock and needs none against other processes: its save folder is a copy in the
/// page's own memory (synced to IndexedDB); SaveLock then holds the folder at once, making no
/// lock file.
bool HasFileLocks();

/// Bytes of heap the process has allocated and not yet freed (the soak watches it grow).
std::size_t HeapInUse();

/// Called after files in `folder` were written (the preference store's save). The desktop
/// has them on disk already; the browser copies its save folder to the page's lasting
/// storage (IndexedDB) in the background.
void SavesWritten(const std::filesystem::path& folder);

}  // namespace engine::platform
