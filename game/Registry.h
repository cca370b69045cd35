#pragma once
/// The one list of the game's component types, by the names data files use.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
