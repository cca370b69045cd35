#pragma once
/// A one-line notice asked for by a folder that cannot see the notice line itself (level
/// play, the player record): `ShowNotice` dispatches `EventNotice` on the event bus and the
/// notice line (`TextNotify`, game/ui) shows it; with nobody listening the text goes to the
/// log instead.

#include <string>
#include <utility>

#include "game/frame/EventStruct.h"

namespace engine {
class Engine;
}

namespace game {

/// A notice to show, as written ("Dont Enough Heart").
struct EventNotice : IEventParams {
  std::string text;
  EventNotice() = default;
  explicit EventNotice(std::string t) : text(std::move(t)) {}
};

/// Shows `text` on `engine`'s notice line, or logs it when there is none.
void ShowNotice(engine::Engine& engine, std::string text);

}  // namespace game
