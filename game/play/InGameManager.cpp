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
  GameManager* gm = GameManager::Existing();
  if (gm == nullptr) return;
  // The ambience starts once the level and its music are set up (the mask may still be
  // closing when the scene starts).
  engine::Ref<SupportSoundInGame> ambience = spSoundGame;
  gm->LoadLevel([gm, ambience] {
    if (SupportSoundInGame* s = ambience.Get(); s && gm->CurMap) s->PlaySound();
  });
}

void InGameManager::SetUpInGame() {
  // A boss level has its own music and no ambience.
  GameManager* gm = GameManager::Existing();
  if (SupportSoundInGame* s = spSoundGame.Get()) s->bossLevel = gm && gm->CurMap && gm->CurMap->HasBoss();
  // Boss levels show their gate and bar here once bosses exist.
  if (IInGameHud* hud = uiInGame.Get()) {
    hud->HanderUI();
    hud->UpdateHeart();
  }
}

}  // namespace game
