/*
 * Shows one theme's progress and handles the choice of that theme. Show redraws the tab from the
 * saved data and reports it to the tab row when its theme is current. OnSelect either refuses a
 * locked theme or writes the new theme and level to the game manager and then has the level page
 * rebuild. Init must come first, because both the tab row and the level page are reached through
 * lvlReview.
 */
#include "game/pages/LevelReviewShow.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/frame/Notice.h"
#include "game/pages/LevelPage.h"
#include "game/pages/levelReview.h"
#include "game/play/GameManager.h"

namespace game {

void LevelReviewShow::Fields(engine::FieldVisitor& f) {
  f("theme", theme);
  f("bg_Select", bg_Select);
  f("objLock", objLock);
  f("txtLevel", txtLevel);
  f("btn_Select", btn_Select);
}

void LevelReviewShow::Awake() {
  m_clicks.Bind(btn_Select, [this] { OnSelect(true); });
}

void LevelReviewShow::OnDestroy() { m_clicks.Clear(); }

ThemeSave* LevelReviewShow::themeSave() const {
  DataManager* dm = DataManager::Existing();
  return dm ? dm->PlayerData().GetThemeSaveByTheme(theme) : nullptr;
}

void LevelReviewShow::Show() {
  const ThemeSave* save = themeSave();
  Extentions::SetActive(objLock, save == nullptr);
  const DataManager* dm = DataManager::Existing();
  const LevelsTheme* levels = dm ? dm->GetLvlDataByTheme(theme) : nullptr;
  if (engine::Text* t = txtLevel.Get())
    t->SetText(std::to_string(save ? save->Level : 0) + "/" +
               std::to_string(levels ? levels->AmountLevel() : 0));
  GameManager* gm = GameManager::Existing();
  const bool current = gm && gm->CurTheme == theme;
  Highlight(current);
  // Calls the row directly instead of this tab's own OnSelect, so a redraw cannot raise the locked
  // notice.
  if (current)
    if (levelReview* r = lvlReview.Get()) r->OnSelect(this);
}

void LevelReviewShow::Highlight(bool on) { Extentions::SetActive(bg_Select, on); }

void LevelReviewShow::OnSelect(bool on) {
  Highlight(on);
  if (!on) return;
  levelReview* review = lvlReview.Get();
  if (themeSave() == nullptr) {
    ShowNotice(gameObject().engine(),
               gameObject().engine().Service<engine::Localization>().Translate("Theme not opened yet"));
    if (review) review->SelectCurrentTheme();  // the current theme stays chosen
    return;
  }
  if (review) review->OnSelect(this);
  GameManager* gm = GameManager::Existing();
  // Choosing the current theme again stops here, which keeps CurLevel and the list as they are.
  if (gm == nullptr || gm->CurTheme == theme) return;
  gm->CurTheme = theme;
  // The list follows the theme: its levels, and its furthest open level as the current one.
  const ThemeSave* save = themeSave();
  const int count = gm->LevelCount();
  // A saved level of 12 in a theme of 10 levels becomes 9; with no levels, count - 1 is -1 and the
  // result is 0. It is set before ShowTheme, whose scroll reads it.
  gm->CurLevel = std::max(0, std::min(save ? save->Level : 0, count - 1));
  if (LevelPage* page = review ? review->levelPage.Get() : nullptr) page->ShowTheme();
}

}  // namespace game
