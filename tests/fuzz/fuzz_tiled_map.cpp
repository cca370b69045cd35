// Tiled maps (.tmj): a map plans or gives errors naming file, object and property; a map
// that plans builds (or is refused with errors) and steps its physics without a crash:
// what lints clean must also play.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/level/LevelLoader.h"
#include "engine/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::Engine engine;
  fuzz::RegisterAllTypes(engine);
  engine::PhysicsWorld world(engine);
  engine::LevelOptions options;
  options.requireOutOfBounds = false;  // more maps get as far as their physics
  const engine::LevelPlan plan =
      engine::PlanLevelText(engine, fuzz::Text(data, size), "levels/grassfield/07.tmj", options);
  for (const auto& e : plan.errors) fuzz::Require(!e.message.empty(), "every error says why", e.ToString());
  if (!plan.ok()) return 0;
  engine::LevelLoadResult level = engine::InstantiateLevel(engine, plan);
  if (!level.ok()) return 0;
  for (int i = 0; i < 3; ++i) engine.Frame(0.02);
  return 0;
}
