/*
 * Keeps the language views in step with the saved setting: showing the page initialises them once
 * and redraws them, and a click on a view comes back here to be saved and reframed.
 */
#include "game/pages/LanguagePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/pages/LanguageView.h"

namespace game {

void LanguagePage::Fields(engine::FieldVisitor& f) {
  f("lstLangView", lstLangView);
  f("btn_Confirm", btn_Confirm);
}

SettingSave* LanguagePage::SettingSave() const {
  DataManager* dm = DataManager::Existing();
  return dm ? &dm->PlayerData().SettingSave : nullptr;
}

void LanguagePage::Awake() {
  m_clicks.Bind(btn_Confirm, [this] { gameObject().SetActive(false); });
}

void LanguagePage::OnDestroy() { m_clicks.Clear(); }

void LanguagePage::Show() {
  if (!IsRender) {
    for (const auto& v : lstLangView)
      if (LanguageView* view = v.Get()) view->Init(this);
    IsRender = true;
  }
  const game::SettingSave* s = SettingSave();
  for (const auto& v : lstLangView) {
    LanguageView* view = v.Get();
    if (view == nullptr) continue;
    if (s && static_cast<int>(view->language) == s->Language) curLanguage = view;
    view->Show();
  }
}

void LanguagePage::SetUpCurLanguage(LanguageView* view) {
  if (view == nullptr) return;
  // Saved before the redraws below, because a view's Show compares its own language with the saved
  // value; with the old value still stored, the frame would stay on the previous view.
  if (game::SettingSave* s = SettingSave()) s->Language = static_cast<int>(view->language);
  LanguageView* before = curLanguage.Get();
  if (before && before->language == view->language) return;
  curLanguage = view;
  if (before) before->Show();
  view->Show();
}

}  // namespace game
