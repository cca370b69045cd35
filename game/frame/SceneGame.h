#pragma once
/// Every scene change goes through here: the mask closes (around the ball when a level is
/// on screen), the scene of that index loads asynchronously, and 0.1 s (real time) after
/// any scene has loaded the mask opens again.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/frame/MaskPage.h"
#include "game/frame/Singleton.h"

namespace game {

class SceneGame : public Singleton<SceneGame> {
 public:
  /// The scenes; the value is the scene's index in the scene list.
  enum class TypeScene : std::int32_t { Loading = 0, Home = 1, InGame = 2 };

  /// Real seconds from a scene's load to the mask's opening.
  static constexpr float kOpenDelay = 0.1f;

  engine::Ref<game::MaskPage> maskPage;
  /// The scene loaded or being loaded.
  TypeScene curScene = TypeScene::Loading;

  game::MaskPage* MaskPage() const { return maskPage.Get(); }
  TypeScene CurScene() const { return curScene; }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Closes the mask, then loads scene `type` in place of the loaded one.
  void LoadScene(TypeScene type, bool hasTarget);
  /// The same as `LoadScene(type, true)`.
  void LoadSceneNoTarget(TypeScene type) { LoadScene(type, true); }

 private:
  void OnSceneLoaded(int index);
  engine::SubscriptionId m_sub = 0;
  engine::TweenHandle m_open;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SceneGame::TypeScene> {
  static constexpr std::array<std::pair<game::SceneGame::TypeScene, std::string_view>, 3> names{
      {{game::SceneGame::TypeScene::Loading, "Loading"},
       {game::SceneGame::TypeScene::Home, "Home"},
       {game::SceneGame::TypeScene::InGame, "InGame"}}};
};
