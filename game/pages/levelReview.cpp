/*
 * Passes the level page's calls on to the theme tabs, skipping empty references, and tracks the
 * selected tab in `curShow`.
 */
#include "game/pages/levelReview.h"

#include "game/pages/LevelPage.h"
#include "game/pages/LevelReviewShow.h"
#include "game/play/GameManager.h"

namespace game {

void levelReview::Fields(engine::FieldVisitor& f) { f("lstShow", lstShow); }

void levelReview::Init(LevelPage* page) {
  levelPage = page;
  for (const auto& tab : lstShow)
    if (LevelReviewShow* t = tab.Get()) t->Init(this);
}

void levelReview::Show() {
  for (const auto& tab : lstShow)
    if (LevelReviewShow* t = tab.Get()) t->Show();
}

void levelReview::OnSelect(LevelReviewShow* tab) {
  // Selecting the same tab again leaves its highlight alone.
  if (LevelReviewShow* before = curShow.Get(); before && before != tab) before->Highlight(false);
  curShow = tab;
}

void levelReview::SelectCurrentTheme() {
  GameManager* gm = GameManager::Existing();
  for (const auto& tab : lstShow) {
    LevelReviewShow* t = tab.Get();
    if (t == nullptr) continue;
    // Without a game manager no tab counts as current: each highlight goes off and `curShow` keeps
    // its old value.
    const bool current = gm && t->theme == gm->CurTheme;
    t->Highlight(current);
    if (current) curShow = t;
  }
}

}  // namespace game
