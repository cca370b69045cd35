#include "game/ui/EventOpenPage.h"

#include "game/frame/EventDispatcher.h"

namespace game {

void RequestPage(PageRequest page) { EventDispatcher::Dispatch(EventStruct::EventOpenPage(page)); }

}  // namespace game
