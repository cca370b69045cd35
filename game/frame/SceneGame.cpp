/*
 * Orders a scene change around the mask: the load is handed to the mask as its closing callback,
 * and the scene-loaded signal, heard only while enabled, schedules the opening.
 */
#include "game/frame/SceneGame.h"

#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void SceneGame::Fields(engine::FieldVisitor& f) {
  f("maskPage", maskPage);
  f("curScene", curScene);
}

void SceneGame::OnEnable() {
  m_sub = gameObject().engine().scenes().sceneLoaded.Subscribe([this](int index) { OnSceneLoaded(index); });
}

void SceneGame::OnDisable() {
  gameObject().engine().scenes().sceneLoaded.Unsubscribe(m_sub);
  m_sub = 0;
  Extentions::KillTween(m_open);
}

void SceneGame::OnSceneLoaded(int) {
  // A second load within the delay replaces the pending opening, so the wait restarts from the
  // later load.
  Extentions::KillTween(m_open);
  m_open = engine::Tweens::DelayedCall(
               gameObject().engine(), kOpenDelay,
               [this] {
                 if (game::MaskPage* mask = maskPage.Get()) mask->StartOpen(nullptr, true);
               },
               true)
               .SetLink(gameObject());
}

void SceneGame::LoadScene(TypeScene type, bool hasTarget) {
  auto load = [this, type] {
    // Set when the load starts, so `CurScene` names the old scene while the mask closes.
    curScene = type;
    gameObject().engine().scenes().LoadSceneAsync(static_cast<int>(type));
  };
  if (game::MaskPage* mask = maskPage.Get())
    mask->StartClose(load, hasTarget);
  else
    load();
}

}  // namespace game
