#pragma once
// The pages over the shipped home scene, opened as the game opens them: level selection and
// skins from their home buttons' page types, the settings page placed in the scene, the
// language page from the settings, and the pop-ups of the result queue.
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Text.h"
#include "game/pages/BallHelpPage.h"
#include "game/pages/BallSuggest.h"
#include "game/pages/LanguagePage.h"
#include "game/pages/LevelPage.h"
#include "game/pages/RateUsPage.h"
#include "game/pages/SettingCS.h"
#include "game/pages/SkinPage.h"
#include "game/pages/UIManager.h"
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
  /// Set before `BootHome`: the house network on a network, filling at once, with videos of
  /// one second (a video is watched with `WatchVideo`).
  void UseVideos() {
    device = std::make_shared<scenario::OnlineDevice>();
    m_videos = true;
  }
  void Install(engine::Engine& e) override {
    HomeScreen::Install(e);
    if (!m_videos) return;
    engine::HouseAdSettings s = engine::HouseAdNetwork::Defaults();
    s.fillRate = {1.0, 1.0, 1.0};
    s.loadSeconds = 0.0;
    s.failSeconds = 0.0;
    s.showFailRate = 0.0;
    s.videoSeconds = 1.0;
    house = std::make_shared<engine::HouseAdNetwork>(e, s);
    e.SetService<engine::AdNetwork>(house);
  }
  /// Waits for the video asked for, watches it to its end and closes it.
  ::testing::AssertionResult WatchVideo() {
    if (!WaitFor([&] { return house && house->showing() != nullptr; }, 600))
      return ::testing::AssertionFailure() << "no video shows";
    loop->RunSeconds(1.5);
    if (!WaitFor([&] { return house->PressClose(); }, 1200))
      return ::testing::AssertionFailure() << "the video cannot be closed";
    loop->RunFrames(10);
    return ::testing::AssertionSuccess();
  }
  std::shared_ptr<engine::HouseAdNetwork> house;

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
  /// A finger's tap on the middle of `go`, through the interface's pointer path (so it fails
  /// when something covers the widget or it is off screen).
  ::testing::AssertionResult Tap(engine::GameObject& go) {
    engine::Vec2 px;
    std::string why;
    if (!ui->TapPoint(go, px, &why)) return ::testing::AssertionFailure() << go.name() << ": " << why;
    ui->PointerDown(++m_tap, px);
    loop->RunFrames(1);
    ui->PointerUp(m_tap, px);
    loop->RunFrames(1);
    return ::testing::AssertionSuccess();
  }
  template <class C>
  ::testing::AssertionResult Tap(const engine::Ref<C>& widget) {
    if (!widget) return ::testing::AssertionFailure() << "no widget";
    return Tap(widget->gameObject());
  }
  /// The current theme lists `count` levels (the shipped maps over and over), as a longer
  /// catalogue would.
  void UseLevels(int count, game::Theme theme = game::Theme::GrassField) {
    Manager().LevelCount();  // the shipped catalogue, read from disk
    std::vector<game::LevelEntry> shipped = Data().lvl_GrassField.lstLevels;
    ASSERT_FALSE(shipped.empty());
    game::LevelsTheme& lt = theme == game::Theme::Factory ? Data().lvl_Factory : Data().lvl_GrassField;
    lt.lstLevels.clear();
    for (int i = 0; i < count; ++i) {
      game::LevelEntry e = shipped[static_cast<std::size_t>(i) % shipped.size()];
      e.theme = theme;
      e.levelMap = i;
      lt.lstLevels.push_back(e);
    }
  }
  /// Closes every page again and shows the home page.
  void CloseAll() {
    for (const auto& ref : UI().lstPage)
      if (game::PageBase* page = ref.Get(); page && page != UI().Home()) page->gameObject().SetActive(false);
    if (game::LanguagePage* lang = Settings().languagePage.Get()) lang->gameObject().SetActive(false);
    Settings().gameObject().SetActive(false);
    if (game::PageBase* home = UI().Home()) home->gameObject().SetActive(true);
  }

 private:
  std::int64_t m_tap = 1000;
  bool m_videos = false;
};

}  // namespace pagetest
