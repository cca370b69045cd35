/*
 * Returns the current engine's Time; an engine must be live when called.
 */
#include "engine/core/Time.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

Time& Time::Get() {
  Engine* e = Engine::Current();
  assert(e != nullptr && "Time::Get needs a live engine");
  return e->time();
}

}  // namespace engine
