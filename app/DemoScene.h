#pragma once
/// The demo scene the play command shows until the game's own scenes exist: scene data in
/// data/scenes/demo.json plus two small app-only behaviours that move it.

#include <string_view>

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace app {

/// Adds "DemoRoller" (moves an object along the top of a ground polygon) and "DemoDirector"
/// (shakes the camera and opens the gate on a timer).
void RegisterDemoTypes(engine::TypeRegistry& registry);

/// Instantiates the scene document in `engine`; false (errors logged) when it cannot be made.
bool LoadScene(engine::Engine& engine, std::string_view path);

}  // namespace app
