#pragma once
/// The one list of the game's component types, by the names data files use.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);
/// Every type the game's scenes, templates and levels name: the engine's modules (physics,
/// drawing, interface, sound) and the game's. An engine that plays the game gets these in
/// `engine.types()`.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace game
