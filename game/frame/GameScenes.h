#pragma once
/// The game's three scenes as data: index 0 `Loading` (scenes/loading.json, with the boot
/// object that survives every load), 1 `Home` (scenes/home.json), 2 `InGame`
/// (scenes/ingame.json). A scene file with errors is logged and its scene stays empty.

namespace engine {
class SceneManager;
}

namespace game {

/// Registers the three scenes with the engine's scene list.
void RegisterGameScenes(engine::SceneManager& scenes);
/// The scene document of an index ("" for an unknown index).
const char* GameSceneFile(int index);

}  // namespace game
