#pragma once
// Every component type the game's scene files use, registered once per test process.

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/Registry.h"

namespace gametest {

inline void EnsureAllTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  if (!r.Has("Ball")) game::RegisterGameTypes(r);
  if (!r.Has("Canvas")) engine::RegisterUiTypes(r);
  if (!r.Has("Camera")) engine::RegisterRenderTypes(r);
  if (!r.Has("AudioSource")) engine::RegisterAudioTypes(r);
  if (!r.Has("Rigidbody2D")) engine::RegisterPhysicsTypes(r);
}

}  // namespace gametest
