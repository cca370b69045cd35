// Template documents (templates and scenes): a tree or errors naming file, object and
// field; a tree built describes itself as a document that builds again.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::Engine engine;
  fuzz::RegisterAllTypes(engine);
  engine::PhysicsWorld world(engine);
  const engine::InstantiateResult made =
      engine::Templates::InstantiateText(engine, fuzz::Text(data, size), "templates/fuzz.json");
  for (const auto& e : made.errors) fuzz::Require(!e.message.empty(), "every error says why", e.ToString());
  if (!made.ok()) {
    fuzz::Require(made.roots.empty() || !made.errors.empty(), "a document with errors makes nothing");
    return 0;
  }
  const nlohmann::json described = engine::Templates::Describe(*made.root);
  const engine::InstantiateResult again =
      engine::Templates::InstantiateDocument(engine, described, "templates/fuzz.json");
  fuzz::Require(again.ok(), "a described tree builds again", again.ErrorText() + "\n" + described.dump());
  engine.Frame(0.02);
  return 0;
}
