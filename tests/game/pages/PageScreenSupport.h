#pragma once
// The pages over the shipped home scene, opened as the game opens them: level selection and
// skins from their home buttons' page types, the settings page placed in the scene, the
// language page from the settings, and the pop-ups of the result queue.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/pages/BallHelpPage.h"
#include "game/pages/BallSuggest.h"
#include "game/pages/LanguagePage.h"
#include "game/pages/LevelPage.h"
#include "game/pages/RateUsPage.h"
#include "game/pages/SettingCS.h"
#include "game/pages/SkinPage.h"
#include "game/ui/UIManager.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace pagetest {

/// The pages a test opens, by the name it knows them by.
enum class Page { Level, Skins, Settings, Language, RateUs, BallHelp, BallSuggest };

inline const char* PageName(Page p) {
  switch (p) {
    case Page::Level:
      return "level";
    case Page::Skins:
      return "skins";
    case Page::Settings:
      return "settings";
    case Page::Language:
      return "language";
    case Page::RateUs:
      return "rate_us";
    case Page::BallHelp:
      return "ball_help";
    case Page::BallSuggest:
      return "ball_suggest";
  }
  return "?";
}

inline const std::vector<Page>& AllPages() {
  static const std::vector<Page> all{Page::Level,  Page::Skins,    Page::Settings,   Page::Language,
                                     Page::RateUs, Page::BallHelp, Page::BallSuggest};
  return all;
}

class PageScreen : public hometest::HomeScreen {
 protected:
  game::UIManager& UI() { return *game::UIManager::Existing(); }
  game::SettingCS& Settings() { return *dynamic_cast<game::SettingCS*>(UI().SettingPage()); }

  /// Opens `p` and returns the object that holds it (null when it cannot be opened).
  engine::GameObject* Open(Page p) {
    game::PageBase* page = nullptr;
    switch (p) {
      case Page::Level:
        UI().Show<game::LevelPage>(true);
        page = UI().GetPageByType<game::LevelPage>();
        break;
      case Page::Skins:
        UI().Show<game::SkinPage>(true);
        page = UI().GetPageByType<game::SkinPage>();
        break;
      case Page::Settings:
        Settings().Show();
        page = &Settings();
        break;
      case Page::Language:
        Settings().Show();
        Settings().OpenLanguage();
        page = Settings().languagePage.Get();
        break;
      case Page::RateUs:
        page = UI().GetPageByType<game::RateUsPage>();
        if (page) page->gameObject().SetActive(true);
        break;
      case Page::BallHelp:
        if (auto* help = UI().GetPageByType<game::BallHelpPage>()) {
          help->Show(game::ItemID::Ball_9, [] {});
          page = help;
        }
        break;
      case Page::BallSuggest:
        if (auto* suggest = UI().GetPageByType<game::BallSuggest>()) {
          suggest->Show(game::ItemID::Ball_11, [] {});
          page = suggest;
        }
        break;
    }
    return page ? &page->gameObject() : nullptr;
  }
  /// Closes every page again and shows the home page.
  void CloseAll() {
    for (const auto& ref : UI().lstPage)
      if (game::PageBase* page = ref.Get(); page && page != UI().Home()) page->gameObject().SetActive(false);
    if (game::LanguagePage* lang = Settings().languagePage.Get()) lang->gameObject().SetActive(false);
    Settings().gameObject().SetActive(false);
    if (game::PageBase* home = UI().Home()) home->gameObject().SetActive(true);
  }
};

}  // namespace pagetest
