// First start, level 1 won with its replay, then next level from the win presentation: the
// house network's interstitial shows when the cool-down given by remote configuration has
// run out (and not while it runs), covers the game until its close button is tapped, and
// the next level is then played to its win.
#include <algorithm>

#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/InGame.h"
#include "game/play/IPausePage.h"
#include "game/play/InGameManager.h"
#include "game/play/NextLevelReplay.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::AdsManager;

/// A server that answers every fetch with the same values, on the engine's next frame.
class ServedConfig final : public engine::RemoteConfigBase {
 public:
  ServedConfig(engine::Engine& engine, Values v) : m_engine(engine), m_values(std::move(v)) {}
  void Fetch(double, std::function<void(bool)> done) override {
    ++fetches;
    StoreFetched(m_values);
    m_engine.mainThread().Post([done] { done(true); });
  }
  int fetches = 0;

 private:
  engine::Engine& m_engine;
  Values m_values;
};

class Interstitial : public scenario::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    device = std::make_shared<scenario::OnlineDevice>();  // for the engines booted from here
  }
  /// The shipped house network and the served remote values.
  void Install(engine::Engine& e) override {
    Scenario::Install(e);
    house = std::make_shared<engine::HouseAdNetwork>(e, engine::HouseAdNetwork::Defaults());
    e.SetService<engine::AdNetwork>(house);
    config = std::make_shared<ServedConfig>(e, served);
    e.SetService<engine::RemoteConfigService>(config);
  }
  /// Remote values: in-game interstitials from level index 0 on, `coolDown` seconds apart.
  void Serve(const std::string& coolDown) {
    served = {{AdsManager::kKeyLevel, "0,15,35,60,100"},
              {AdsManager::kKeyPlay, "3,2,2,2,2"},
              {AdsManager::kKeyTimeNormal, coolDown}};
  }

  int Won() {
    game::ThemeSave* s = Data().PlayerData().GetThemeSaveByTheme(game::Theme::GrassField);
    return s ? s->Level : 0;
  }
  /// One physics step per frame (as the replays were recorded) until the level's win is in
  /// the record or `seconds` of play ran.
  bool PlayUntilWon(int wonBefore, double seconds) {
    const double step = engine->time().fixedDeltaTime;
    for (double t = 0; t < seconds; t += step) {
      engine->Frame(step);
      if (Won() > wonBefore) return true;
    }
    return false;
  }
  /// Boots, taps Play and wins level 1; ends on the win presentation.
  void WinLevelOne() {
    ASSERT_TRUE(Boot());
    ASSERT_EQ(config->fetches, 1) << "the ads manager fetched its settings at start";
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_FALSE(ads->SettingLevel.empty());
    EXPECT_EQ(ads->SettingLevel[0], 0) << "the remote values replaced the shipped ones";
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    game::NextLevelReplay replay(*engine, ReadReplay("levels/grassfield/00.replay"));
    ASSERT_TRUE(Click("btn_StartGame"));
    ASSERT_TRUE(WaitFor([&] { return replay.started(); }, 1200)) << "level 1 is built";
    ASSERT_TRUE(PlayUntilWon(0, 20.0)) << "level 1 won with its replay";
    ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
    ASSERT_TRUE(WaitClickable("btn_NextLevel"));
    EXPECT_EQ(Manager().CurLevel, 1) << "the win presentation moved on to level 2";
  }
  int Shown(const char* event) const {
    return static_cast<int>(std::count(analytics->events.begin(), analytics->events.end(), event));
  }
  engine::HouseAdView* Showing() const { return house->showing(); }

  std::shared_ptr<engine::HouseAdNetwork> house;
  ServedConfig::Values served;
  std::shared_ptr<ServedConfig> config;
};

TEST_F(Interstitial, AfterTheCoolDownNextLevelShowsOneThatClosesOnATapAndTheLevelPlays) {
  Serve("20,45,50,55,55");
  ASSERT_NO_FATAL_FAILURE(WinLevelOne());
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(WaitFor([&] { return ads->isTimerAD; }, 60 * 25)) << "the 20 s cool-down runs out";
  ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded());
  EXPECT_EQ(Shown(game::HandleAnalytics::INTERSTITIAL_ADS), 0);

  game::NextLevelReplay replay(*engine, ReadReplay("levels/grassfield/01.replay"));
  ASSERT_TRUE(Click("btn_NextLevel"));
  ASSERT_NE(Showing(), nullptr) << "the interstitial is up";
  EXPECT_EQ(Showing()->kind(), engine::AdKind::Interstitial);
  EXPECT_FALSE(ads->isTimerAD) << "showing one starts the next cool-down";
  loop->RunFrames(2);
  EXPECT_EQ(Shown(game::HandleAnalytics::INTERSTITIAL_ADS), 1) << "reported once";

  // The level loads behind the spot, which stays on top until the player closes it; the
  // game stands still meanwhile, as on a phone that pauses the app for the ad.
  ASSERT_TRUE(WaitFor([&] { return Scene() == "InGame" && Manager().CurMap.Get() != nullptr; }, 1200))
      << "level 2 is built";
  ASSERT_NE(Showing(), nullptr);
  const std::uint64_t steps = engine->time().fixedStepCount;
  loop->RunFrames(30);
  EXPECT_EQ(engine->time().fixedStepCount, steps) << "no physics step behind the spot";
  EXPECT_FALSE(replay.started());
  EXPECT_FALSE(Showing()->closeVisible()) << "not closable before its minimum time";
  EXPECT_FALSE(static_cast<bool>(Click("btn_Close"))) << "the countdown covers the close button";
  const double minimum = house->settings().interstitialCloseAfter;
  ASSERT_TRUE(
      WaitFor([&] { return Showing()->closeVisible(); }, static_cast<std::uint64_t>(60 * (minimum + 1))));
  EXPECT_GE(Showing()->shownSeconds(), minimum - 1e-6);
  ASSERT_TRUE(Click("btn_Close"));
  EXPECT_EQ(Showing(), nullptr) << "closed by the tap";
  loop->RunFrames(2);
  EXPECT_TRUE(ads->interstitial && !ads->interstitial->IsLoaded()) << "the next one is being loaded";

  ASSERT_TRUE(WaitFor([&] { return replay.started(); }, 120)) << "the level runs once the spot is gone";
  EXPECT_TRUE(PlayUntilWon(1, 40.0)) << "level 2 plays to its win after the close";
  EXPECT_EQ(Shown(game::HandleAnalytics::INTERSTITIAL_ADS), 1);
}

TEST_F(Interstitial, WhileTheCoolDownRunsNextLevelShowsNone) {
  Serve("600,600,600,600,600");
  ASSERT_NO_FATAL_FAILURE(WinLevelOne());
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded())
      << "one is ready: only the cool-down holds it";
  EXPECT_FALSE(ads->isTimerAD);

  game::NextLevelReplay replay(*engine, ReadReplay("levels/grassfield/01.replay"));
  ASSERT_TRUE(Click("btn_NextLevel"));
  ASSERT_TRUE(WaitFor([&] { return replay.started(); }, 1200)) << "level 2 is built";
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_TRUE(PlayUntilWon(1, 40.0));
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_EQ(Shown(game::HandleAnalytics::INTERSTITIAL_ADS), 0);
  EXPECT_TRUE(ads->interstitial->IsLoaded()) << "still waiting for its turn";
}

TEST_F(Interstitial, RetryFromThePausePageThenClosingTheSpotLeavesTheNewLevelRunning) {
  Serve("5,5,5,5,5");
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(
      WaitFor([&] { return ads->isTimerAD && ads->interstitial && ads->interstitial->IsLoaded(); }, 60 * 10));
  for (int i = 0; i < 2; ++i)
    game::EventDispatcher::Dispatch(*engine,
                                    game::EventStruct::EventInGame(game::StatusInGame::GetAttack, 1));
  loop->RunSeconds(2.5);
  ASSERT_EQ(Manager().CurHeart, 1);
  auto* igm = game::InGameManager::Existing();
  auto* hud = dynamic_cast<game::InGame*>(igm->UIInGame());
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(WaitClickable("btn_pause"));
  ASSERT_TRUE(Click("btn_pause"));
  ASSERT_TRUE(igm->PausePage()->IsOpen());
  const game::Map* before = Manager().CurMap.Get();
  ASSERT_TRUE(Click("btn_Retry"));
  ASSERT_NE(Showing(), nullptr) << "the interstitial is up";
  ASSERT_TRUE(WaitFor([&] { return Showing()->closeVisible(); }, 60 * 5));
  ASSERT_TRUE(WaitFor([&] { return Manager().CurMap && Manager().CurMap.Get() != before; }, 900));
  loop->RunFrames(2);
  EXPECT_NEAR(hud->bar_Active->transform().localScale().x, 1.0f, 1e-3f)
      << "the new level's three hearts show at once, game time held or not";
  // Escape (the phone's Back) while the spot is up must not open the pause page under it.
  ui->ActionDown("Pause");
  loop->RunFrames(1);
  ui->ActionUp("Pause");
  loop->RunFrames(1);
  EXPECT_FALSE(igm->PausePage()->IsOpen()) << "Back under the spot";
  ASSERT_TRUE(Click("btn_Close")) << "the spot's close button, not the pause button under it";
  ASSERT_EQ(Showing(), nullptr);
  loop->RunSeconds(1.0);
  EXPECT_FALSE(igm->PausePage()->IsOpen()) << "the restarted level runs";
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_NEAR(hud->bar_Active->transform().localScale().x, 1.0f, 1e-3f) << "three hearts on the bar";
}

}  // namespace
