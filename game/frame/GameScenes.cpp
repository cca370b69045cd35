/*
 * Maps a scene index to its document and registers a loader that builds the scene from it. The
 * names array and the TypeScene values must keep the same order, because the loop index selects
 * from both.
 */
#include "game/frame/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/frame/SceneGame.h"

namespace game {

const char* GameSceneFile(int index) {
  switch (static_cast<SceneGame::TypeScene>(index)) {
    case SceneGame::TypeScene::Loading:
      return "scenes/loading.json";
    case SceneGame::TypeScene::Home:
      return "scenes/home.json";
    case SceneGame::TypeScene::InGame:
      return "scenes/ingame.json";
  }
  return "";
}

void RegisterGameScenes(engine::SceneManager& scenes) {
  const char* names[] = {"Loading", "Home", "InGame"};
  for (int i = 0; i < 3; ++i) {
    const char* file = GameSceneFile(i);
    // Capturing the bare pointer is enough, since GameSceneFile returns string literals.
    scenes.Register(i, names[i], [file](engine::Engine& engine) {
      return engine::Templates::Instantiate(engine, file).ok();
    });
  }
}

}  // namespace game
