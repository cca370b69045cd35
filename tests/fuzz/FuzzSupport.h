#pragma once
// The engine's side of the fuzz targets: a quiet log and every component type registered.

#include "FuzzCheck.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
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

/// Every component type the game's data may name.
inline void RegisterAllTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  if (!r.Has("Ball")) game::RegisterGameTypes(r);
  if (!r.Has("Canvas")) engine::RegisterUiTypes(r);
  if (!r.Has("Camera")) engine::RegisterRenderTypes(r);
  if (!r.Has("AudioSource")) engine::RegisterAudioTypes(r);
  if (!r.Has("Rigidbody2D")) engine::RegisterPhysicsTypes(r);
}

}  // namespace fuzz
