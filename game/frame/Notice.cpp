/*
 * Sends a text to the event bus or to the log according to the listener count, taking one path per
 * call.
 */
#include "game/frame/Notice.h"

#include "engine/platform/Log.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void ShowNotice(engine::Engine& engine, std::string text) {
  if (EventDispatcher::ListenerCount<EventNotice>(engine) == 0) {
    engine::Log::Info(text);
    return;
  }
  EventDispatcher::Dispatch(engine, EventNotice(std::move(text)));
}

}  // namespace game
