/*
 * Draws one level button in one of three states and starts its level on a click. Show stores the
 * entry first, then picks the state by comparing the level with the current one and with the saved
 * progress; the click checks that progress again before it changes anything.
 */
#include "game/pages/LevelShow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/LevelPage.h"
#include "game/play/GameManager.h"
#include "game/ui/DisplayObjects.h"

namespace game {

void LevelShow::Fields(engine::FieldVisitor& f) {
  f("txtLevel", txtLevel);
  f("objSelect", objSelect);
  f("bot_BG", bot_BG);
  f("mid_Status", mid_Status);
  f("top_Tick", top_Tick);
  f("btn_Select", btn_Select);
}

void LevelShow::Awake() {
  m_clicks.Bind(btn_Select, [this] { OnSelect(false); });
  if (engine::Text* t = txtLevel.Get()) {
    // Taken before ShowBoss first recolours the number, since boss levels need this original
    // colour back.
    m_plainColor = t->color;
  }
}

void LevelShow::OnDestroy() { m_clicks.Clear(); }

int LevelShow::LevelUnLock() const {
  GameManager* gm = GameManager::Existing();
  DataManager* dm = DataManager::Existing();
  // The -1 is below every level index from 0 up, so without a save even the first level counts as
  // locked.
  if (gm == nullptr || dm == nullptr) return -1;
  const ThemeSave* save = dm->PlayerData().GetThemeSaveByTheme(gm->CurTheme);
  return save ? save->Level : -1;
}

void LevelShow::Show(LevelPage* page, const LevelEntry& map) {
  levelPage = page;
  curMap = map;
  if (engine::Text* t = txtLevel.Get()) t->SetText(std::to_string(map.levelMap + 1));
  GameManager* gm = GameManager::Existing();
  const bool current = gm && map.levelMap == gm->CurLevel;
  if (current)
    SetUpDoing();
  else if (LevelUnLock() < map.levelMap)
    SetUpLock();
  else
    SetPass();
  Extentions::SetActive(objSelect, current);
}

void LevelShow::ShowBoss() {
  if (DisplayObjects* d = mid_Status.Get()) d->Active({curMap.boss ? 2 : 0});
  if (engine::Text* t = txtLevel.Get()) t->color = curMap.boss ? m_plainColor : kNumberColor;
}

void LevelShow::SetUpDoing() {
  if (DisplayObjects* d = bot_BG.Get()) d->Active({2});
  // The same button may have shown a lock or tick for another level before, so both are switched
  // off.
  if (DisplayObjects* d = top_Tick.Get()) d->ActiveAll(false);
  ShowBoss();
}

void LevelShow::SetPass() {
  if (DisplayObjects* d = bot_BG.Get()) d->Active({2});
  if (DisplayObjects* d = top_Tick.Get()) d->Active({1});
  ShowBoss();
}

void LevelShow::SetUpLock() {
  if (DisplayObjects* d = bot_BG.Get()) d->Active({0});
  if (DisplayObjects* d = top_Tick.Get()) d->Active({0});
  ShowBoss();
}

void LevelShow::OnSelect(bool) {
  GameManager* gm = GameManager::Existing();
  if (gm == nullptr || LevelUnLock() < curMap.levelMap) return;  // locked: nothing at all
  gm->CurLevel = curMap.levelMap;
  gm->StartGameLevel();
}

}  // namespace game
