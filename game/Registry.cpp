#include "game/Registry.h"

#include "engine/core/TypeRegistry.h"
#include "game/data/CountDownt.h"
#include "game/data/CountHeartTime.h"
#include "game/data/CountSpineTime.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  // Game components join here as they are written.
  registry.add<EventDispatcher>("EventDispatcher");
  registry.add<DataManager>("DataManager");
  registry.add<CountDownt>("CountDownt");
  registry.add<CountHeartTime>("CountHeartTime");
  registry.add<CountSpineTime>("CountSpineTime");
}

}  // namespace game
