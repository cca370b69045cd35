#pragma once
/// A widget's request to open one of the home scene's pages. The widgets of this folder do not
/// know the pages (they sit above them); the page system of the scene answers the request, and
/// where there is none (the in-game scene) nothing happens.

#include <cstdint>

#include "game/frame/EventStruct.h"

namespace engine {
class Engine;
}

namespace game {

/// The pages a widget may ask for.
enum class PageRequest : std::int32_t {
  Shop = 0,   ///< an item counter's plus
  Spin = 1,   ///< a ball priced "lucky spin"
  Daily = 2,  ///< a ball priced "daily reward"
};

namespace EventStruct {
struct EventOpenPage : IEventParams {
  PageRequest page = PageRequest::Shop;
  EventOpenPage() = default;
  explicit EventOpenPage(PageRequest p) : page(p) {}
};
}  // namespace EventStruct

/// Dispatches the request on `engine`'s event bus.
void RequestPage(engine::Engine& engine, PageRequest page);

}  // namespace game
