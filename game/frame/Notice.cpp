#include "game/frame/Notice.h"

#include "engine/platform/Log.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void ShowNotice(std::string text) {
  if (EventDispatcher::ListenerCount<EventNotice>() == 0) {
    engine::Log::Info(text);
    return;
  }
  EventDispatcher::Dispatch(EventNotice(std::move(text)));
}

}  // namespace game
