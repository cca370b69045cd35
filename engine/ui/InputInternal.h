#pragma once
// The platform's events as the interface takes them: for app/main, the interface's own
// sources and tests. No public header and nothing in game/ includes it.

#include <SDL_events.h>

#include "engine/ui/UiSystem.h"

namespace engine {

/// An SDL event, under the name the interface's public header knows.
struct NativeEvent {
  SDL_Event sdl;
};

}  // namespace engine
