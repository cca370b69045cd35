#include "game/Registry.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  // Game components join here as they are written: registry.add<CoinCS>("CoinCS");
  (void)registry;
}

}  // namespace game
