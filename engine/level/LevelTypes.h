#pragma once
/// Registration of the level components under their data names.
namespace engine {
class TypeRegistry;
/// Adds LevelObject, LevelInfo and LevelRoot to `registry`.
void RegisterLevelTypes(TypeRegistry& registry);
}  // namespace engine
