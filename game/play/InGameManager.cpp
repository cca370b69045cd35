#include "game/play/InGameManager.h"

#include "engine/render/CameraFollow.h"
#include "game/audio/SupportSoundInGame.h"
#include "game/frame/SceneGame.h"
#include "game/play/GameManager.h"

namespace game {

void InGameManager::Fields(engine::FieldVisitor& f) {
  f("cam", cam);
  f("uiInGame", uiInGame);
  f("pausePage", pausePage);
  f("gateBoss", gateBoss);
  f("spSoundGame", spSoundGame);
}

void InGameManager::Start() {
  SceneGame* sg = SceneGame::Existing();
  if (sg == nullptr || sg->CurScene() != SceneGame::TypeScene::InGame) return;
  if (GameManager* gm = GameManager::Existing()) gm->LoadLevel({});
  if (SupportSoundInGame* s = spSoundGame.Get()) s->PlaySound();
}

void InGameManager::SetUpInGame() {
  // Boss levels show their gate and bar here once bosses exist.
  if (IInGameHud* hud = uiInGame.Get()) {
    hud->HanderUI();
    hud->UpdateHeart();
  }
}

}  // namespace game
