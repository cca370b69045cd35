#pragma once
// Every component type the game's scene files use, in the engine a test makes.

#include "engine/core/Engine.h"
#include "game/Registry.h"

namespace gametest {

/// Adds every type of the game and the engine's modules to `engine` (once: a second call
/// leaves it as it is).
inline void EnsureAllTypes(engine::Engine& engine) {
  if (!engine.types().Has("Ball")) game::RegisterAllTypes(engine.types());
}

}  // namespace gametest
