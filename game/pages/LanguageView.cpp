/*
 * Draws one language choice and passes its click on; Init has to run first, since it stores the
 * page that records the choice.
 */
#include "game/pages/LanguageView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/LanguagePage.h"

namespace game {

void LanguageView::Fields(engine::FieldVisitor& f) {
  f("btnCur", btnCur);
  f("language", language);
  f("border", border);
  f("txt_Language", txt_Language);
}

void LanguageView::Awake() {
  m_clicks.Bind(btnCur, [this] { OnClickButton(); });
}

void LanguageView::OnDestroy() { m_clicks.Clear(); }

void LanguageView::Init(LanguagePage* languagePage) {
  page = languagePage;
  // The name is both the term to look up and the language to look it up in, so the label does not
  // follow the game's current language.
  const std::string name(LanguageName(language));
  if (engine::Text* t = txt_Language.Get()) {
    // The language's own name, drawn with its own fonts (Hindi is shaped as Hindi).
    t->SetText(gameObject().engine().Service<engine::Localization>().TranslateIn(name, name));
    t->language = name;
  }
}

void LanguageView::Show() {
  DataManager* dm = DataManager::Existing();
  const bool chosen = dm && dm->PlayerData().SettingSave.Language == static_cast<int>(language);
  Extentions::SetActive(border, chosen);
}

void LanguageView::OnClickButton() {
  // The page saves the choice and moves the frame before the game's texts are switched.
  if (LanguagePage* p = page.Get()) p->SetUpCurLanguage(this);
  gameObject().engine().Service<engine::Localization>().SetLanguage(LanguageName(language));
}

}  // namespace game
