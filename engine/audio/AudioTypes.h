#pragma once
/// Registers the sound module's component types by name ("AudioSource").

namespace engine {
class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace engine
