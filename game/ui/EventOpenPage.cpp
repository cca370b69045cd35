/*
 * Wraps a page request in an event and dispatches it.
 */
#include "game/ui/EventOpenPage.h"

#include "game/frame/EventDispatcher.h"

namespace game {

void RequestPage(engine::Engine& engine, PageRequest page) {
  EventDispatcher::Dispatch(engine, EventStruct::EventOpenPage(page));
}

}  // namespace game
