#pragma once
// The engine's side of the fuzz targets: a quiet log and an engine that knows every
// component type the game's data may name.

#include "FuzzCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "game/Registry.h"

namespace fuzz {

/// The log is dropped: the readers report every problem there, millions of times.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

/// Gives `engine` every component type the game's data may name (the engine's modules and
/// the game's), as an engine that plays the game has them.
inline void RegisterAllTypes(engine::Engine& engine) {
  if (!engine.types().Has("Ball")) game::RegisterAllTypes(engine.types());
}

}  // namespace fuzz
