// The ads manager: the interstitial gate (bands, replay count, cool-down from remote
// configuration), the rewarded-video paths, the test switch and the main-thread hand-over.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/RootManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ICurrentLevel.h"

namespace {

using game::AdsManager;

// Starts out online, over carrier data, so the manager can show ads straight after Boot; tests
// change `reach` in the middle of a run, and the manager meets the new value on its next request.
class NetDevice final : public engine::Device {
 public:
  void Vibrate(int) override {}
  engine::Reachability InternetReachability() const override { return reach; }
  std::string SystemLanguage() const override { return "en"; }
  engine::Reachability reach = engine::Reachability::ViaCarrierData;
};

/// The level the ads manager reads, as the game manager would give it.
class LevelStandIn final : public engine::Component, public game::ICurrentLevel {
 public:
  // Level 10 lies in band 0 of the default lists (from 2 up to 14), which gives the 45 s cool-down
  // and three replays the timed tests below count on.
  int level = 10;
  int CurrentLevel() const override { return level; }
};

/// Answers a fetch with the values given, on the next frame.
class ScriptedRemote final : public engine::RemoteConfigBase {
 public:
  explicit ScriptedRemote(engine::Engine& engine) : m_engine(engine) {}
  // Stores the values before the answer is posted, so they are in place when `done` runs on the
  // main thread. `answer` is copied at the time of the fetch: set it and `values` before Boot, as
  // a later change does not alter a reply already on its way. With `answer` false nothing is
  // stored and `done` gets false.
  void Fetch(double, std::function<void(bool)> done) override {
    ++fetches;
    if (answer) StoreFetched(values);
    m_engine.mainThread().Post([done, ok = answer] { done(ok); });
  }
  Values values;
  bool answer = false;
  int fetches = 0;

 private:
  engine::Engine& m_engine;
};

// Sets up an engine in which every service is in place before the manager exists; a test that
// wants another fill rate, network or remote answer has to set it before Boot, since the first
// requests go out there. `e` is declared ahead of the loop and the services because they refer to
// it, and members are destroyed in reverse order.
class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes(e.types());
    device = std::make_shared<NetDevice>();
    e.SetService<engine::Device>(device);
    analytics = std::make_shared<engine::RecordingAnalytics>(e);
    e.SetService<engine::AnalyticsService>(analytics);
    remote = std::make_shared<ScriptedRemote>(e);
    e.SetService<engine::RemoteConfigService>(remote);
    engine::HouseAdSettings s;
    // Loads and failures both take one second, which is why tests run 1.1 s to get just past one
    // of them. The reward of a video falls due after three.
    s.loadSeconds = 1.0;
    s.failSeconds = 1.0;
    s.videoSeconds = 3.0;
    house = std::make_shared<engine::HouseAdNetwork>(e, s);
    e.SetService<engine::AdNetwork>(house);
    levels = &e.CreateObject("Level").AddComponent<LevelStandIn>();
  }
  /// The manager after its first frame (ads requested, timer running, fetch answered).
  AdsManager& Boot() {
    auto& m = e.CreateObject("Ads").AddComponent<AdsManager>();
    loop.RunFrames(2);
    return m;
  }
  /// Records the answers of a video request.
  std::function<void(bool)> Recorder() {
    return [this](bool ok) { answers.push_back(ok); };
  }

  LevelStandIn* levels = nullptr;
  std::vector<bool> answers;
  engine::Engine e;
  engine::HeadlessLoop loop{e};
  std::shared_ptr<NetDevice> device;
  std::shared_ptr<engine::RecordingAnalytics> analytics;
  std::shared_ptr<ScriptedRemote> remote;
  std::shared_ptr<engine::HouseAdNetwork> house;
};

// A band runs from its own threshold up to, but not including, the next: 14 is still in band 0 and
// 15 opens band 1. Levels below the first threshold and levels from the last one on (100, 500) get
// band 0 as well, so these rows never reach the fifth time or replay value.
TEST(AdsBands, DefaultBandsGiveTheCoolDownAndReplaysOfTheirLevel) {
  std::vector<int> time, play, lv;
  ASSERT_TRUE(AdsManager::ConvertStringToInt("45,45,50,55,55", time));
  ASSERT_TRUE(AdsManager::ConvertStringToInt("3,2,2,2,2", play));
  ASSERT_TRUE(AdsManager::ConvertStringToInt("2,15,35,60,100", lv));
  struct Row {
    int level, band, seconds, replays;
  };
  const Row rows[] = {{0, 0, 45, 3},  {1, 0, 45, 3},  {2, 0, 45, 3},   {14, 0, 45, 3},
                      {15, 1, 45, 2}, {34, 1, 45, 2}, {35, 2, 50, 2},  {59, 2, 50, 2},
                      {60, 3, 55, 2}, {99, 3, 55, 2}, {100, 0, 45, 3}, {500, 0, 45, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(AdsManager::GetIndexLevel(r.level, lv), r.band);
    EXPECT_EQ(AdsManager::GetValueData(r.level, time, lv), r.seconds);
    EXPECT_EQ(AdsManager::GetValueData(r.level, play, lv), r.replays);
  }
  // Short remote lists: bands past the data fall back to its first value.
  std::vector<int> time2, lv2;
  ASSERT_TRUE(AdsManager::ConvertStringToInt("30,40", time2));
  ASSERT_TRUE(AdsManager::ConvertStringToInt("2,50", lv2));
  // With thresholds 2 and 50, level 10 is in band 0, and both 50 and 500 are at or past the last
  // threshold, so they return to band 0 too: 30 each time, and 40 is not picked.
  EXPECT_EQ(AdsManager::GetValueData(10, time2, lv2), 30);
  EXPECT_EQ(AdsManager::GetValueData(50, time2, lv2), 30);
  EXPECT_EQ(AdsManager::GetValueData(500, time2, lv2), 30);
  EXPECT_EQ(AdsManager::GetValueData(60, time2, lv), 30) << "band 3 is beyond a two-value list";
}

// Spaces around a number and a minus sign are accepted, and the largest int still fits while one
// more is refused. An empty entry refuses the whole text, wherever it stands.
TEST(AdsBands, OnlyCommaSeparatedIntegersAreRead) {
  const std::pair<const char*, std::vector<int>> good[] = {
      {"45,45,50", {45, 45, 50}}, {" 7 , -2,0 ", {7, -2, 0}}, {"12", {12}}, {"2147483647", {2147483647}}};
  for (const auto& [text, want] : good) {
    std::vector<int> got;
    EXPECT_TRUE(AdsManager::ConvertStringToInt(text, got)) << text;
    EXPECT_EQ(got, want) << text;
  }
  for (const char* bad : {"", "3,,2", "3,2,", "a,b", "4.5", "12x", "2147483648", "1e3", "３"}) {
    // The list starts with a marker value. For "3,2," two good numbers come before the bad entry,
    // so the 9 survives just when the result is written after the whole text has been read.
    std::vector<int> got{9};
    EXPECT_FALSE(AdsManager::ConvertStringToInt(bad, got)) << bad;
    EXPECT_EQ(got, std::vector<int>{9}) << "a refused text leaves the list alone: " << bad;
  }
}

// In game the level must be above the first threshold; then either a finished cool-down or enough
// replays is sufficient. A replay is counted before the comparison: with 2 counted at level 10 the
// call makes it 3, which meets band 0's three, so the ad shows and the count returns to 0. At
// level 20 the limit is two, so 1 + 1 is enough.
TEST_F(Ads, CheckedShowADFollowsLevelReplayCountAndCoolDown) {
  AdsManager& m = Boot();
  struct Case {
    int level;
    bool inGame, replay, timerDone;
    int countBefore;
    bool shows;
    int countAfter;
  };
  const Case cases[] = {
      {2, true, false, true, 0, false, 0},    // no in-game interstitial up to the first threshold
      {3, true, false, false, 0, false, 0},   // cooling down
      {3, true, false, true, 0, true, 0},     // cool-down over
      {10, true, true, false, 1, false, 2},   // a replay counts, 2 < 3
      {10, true, true, false, 2, true, 0},    // the third replay shows
      {20, true, true, false, 1, true, 0},    // band 1 needs only 2
      {10, false, true, false, 2, false, 2},  // the back path adds no count
      {10, false, false, true, 0, true, 0},
      {1, false, false, true, 0, true, 0},  // the back path has no level floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.inGame ? " in game" : " back"));
    levels->level = c.level;
    // The timer flag and the count are written directly, so each row starts from its own state and
    // no row depends on the one before or on elapsed time.
    m.isTimerAD = c.timerDone;
    m.replayCountIntertitical = c.countBefore;
    EXPECT_EQ(m.CheckedShowAD(c.inGame, c.replay), c.shows);
    EXPECT_EQ(m.replayCountIntertitical, c.countAfter);
    if (c.shows) {
      EXPECT_FALSE(m.isTimerAD) << "a shown interstitial starts the next cool-down";
    }
  }
}

TEST_F(Ads, BackToHomeInterstitialWaitsForTheCoolDownThenRestartsIt) {
  AdsManager& m = Boot();
  engine::LogCapture log;
  // 30 s is well past the one-second load but short of the 45 s cool-down. The logged "LOADED ADS
  // : true" confirms that an ad was ready, so the cool-down is what holds it back.
  loop.RunSeconds(30);
  m.showIntertital(false, true, "BACK");
  EXPECT_EQ(house->showing(), nullptr);
  EXPECT_TRUE(log.Contains("LOADED ADS : true"));
  EXPECT_TRUE(log.Contains("02_replayCountIntertitical : 0   isTimerAD: false"));
  // 30 + 20 = 50 s, now beyond the 45.
  loop.RunSeconds(20);
  m.showIntertital(false, true, "BACK");
  ASSERT_NE(house->showing(), nullptr);
  EXPECT_TRUE(log.Contains("SHOW ADS BACK"));
  EXPECT_TRUE(log.Contains("SHOWAD BACK"));
  loop.RunFrames(1);
  // Comparing the whole list also proves that the refused attempt at 30 s reported nothing.
  EXPECT_EQ(analytics->events, std::vector<std::string>{"INTERSTITIAL_ADS"});
  // The game, and with it the cool-down, stands still while the spot is on screen.
  loop.RunSeconds(60);
  EXPECT_FALSE(m.isTimerAD);
  ASSERT_TRUE(house->showing()->PressClose());
  // 44.5 s after the close is still short of 45, and one second more makes 45.5. Had the 60 s on
  // screen counted, the flag would already be set here.
  loop.RunSeconds(44.5);
  EXPECT_FALSE(m.isTimerAD);
  loop.RunSeconds(1);
  EXPECT_TRUE(m.isTimerAD) << "45 s cool-down of level 10, counted from the close";
}

TEST_F(Ads, TheCoolDownStandsStillWhileTheGameIsPaused) {
  AdsManager& m = Boot();
  // The cool-down runs on scaled game time: at scale 0 the 60 s add nothing, so the full 45 s are
  // still to come and 46 s at scale 1 cover them.
  e.time().timeScale = 0;
  loop.RunSeconds(60);
  EXPECT_FALSE(m.isTimerAD);
  e.time().timeScale = 1;
  loop.RunSeconds(46);
  EXPECT_TRUE(m.isTimerAD);
}

TEST_F(Ads, NoInterstitialWithoutReachabilityOrWithTestAds) {
  AdsManager& m = Boot();
  // Lets the cool-down run out and the ads load first, so that reachability and the test switch
  // are the sole reasons left for showing nothing.
  loop.RunSeconds(46);
  device->reach = engine::Reachability::NotReachable;
  m.showIntertital(false, true, "BACK");
  EXPECT_EQ(house->showing(), nullptr);
  device->reach = engine::Reachability::ViaLocalAreaNetwork;
  auto& root = e.CreateObject("Root").AddComponent<game::RootManager>();
  root.isTestADS = true;
  m.showIntertital(false, true, "BACK");
  EXPECT_EQ(house->showing(), nullptr);
  // A shown interstitial would have cleared the flag. That it is still set means both calls turned
  // back before the gate was consulted.
  EXPECT_TRUE(m.isTimerAD) << "nothing was checked";
  // No frame runs between the call and the check: with test ads on, the callback is called with
  // true inside ShowVideoReward itself. The banner below ignores the switch.
  m.ShowVideoReward(Recorder());
  EXPECT_EQ(answers, std::vector<bool>{true}) << "answered at once, unshown";
  EXPECT_EQ(house->showing(), nullptr);
  m.showBanner();
  EXPECT_TRUE(house->bannerVisible());
  m.HideBanner();
  EXPECT_FALSE(house->bannerVisible());
}

TEST_F(Ads, AFailedInterstitialIsRetriedOnceThenOnlyOnRequest) {
  // Has to precede Boot, where the first interstitial is requested.
  house->SetFillRate(engine::AdKind::Interstitial, 0.0);
  AdsManager& m = Boot();
  // Taken after Boot, so the manager's opening requests are left out and the differences below
  // count just the retry and the later request.
  const int before = house->loadsStarted();
  loop.RunSeconds(1.1);  // first failure: one retry
  EXPECT_EQ(m.countLoadIntertitical, 1);
  EXPECT_EQ(house->loadsStarted(), before + 1);
  loop.RunSeconds(1.1);  // second failure: no retry
  EXPECT_EQ(m.countLoadIntertitical, 2);
  EXPECT_EQ(house->loadsStarted(), before + 1);
  m.showIntertital(false, true, "BACK");  // none loaded: a new request
  EXPECT_EQ(house->loadsStarted(), before + 2);
}

TEST_F(Ads, AReadyVideoShowsAndAnswersTrueOnlyWhenEarned) {
  AdsManager& m = Boot();
  loop.RunSeconds(1.1);
  ASSERT_TRUE(m.isAvableVideo());
  m.ShowVideoReward(Recorder());
  EXPECT_FALSE(m.overlayShown());
  ASSERT_NE(house->showing(), nullptr);
  // 2.5 s is short of the three-second video and 3.5 s is past it. The answer comes when the
  // reward is earned, before the close; closing afterwards must not answer a second time.
  loop.RunSeconds(2.5);
  EXPECT_TRUE(answers.empty());
  loop.RunSeconds(1.0);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(m.watchVideoSucc);
  EXPECT_TRUE(house->PressClose());
  loop.RunSeconds(1.5);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(m.isAvableVideo()) << "the next video was loaded after the close";
  EXPECT_EQ(analytics->events, std::vector<std::string>{"WATCH_VIDEO"});
}

TEST_F(Ads, AVideoThatLoadsWithinTheBudgetIsShownFromTheOverlay) {
  AdsManager& m = Boot();
  m.ShowVideoReward(Recorder());  // the first video is still loading
  EXPECT_TRUE(m.overlayShown());
  loop.RunSeconds(1.2);
  EXPECT_FALSE(m.overlayShown());
  ASSERT_NE(house->showing(), nullptr);
  // On this path watchVideoSucc is true once the video is up, while `answers` is still empty. The
  // flag alone is therefore no proof of a reward; the callback is.
  EXPECT_TRUE(m.watchVideoSucc);
  EXPECT_TRUE(answers.empty());
  loop.RunSeconds(3.1);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Ads, AVideoThatNeverLoadsAnswersFalseAfterTheBudgetInFixedSteps) {
  house->SetFillRate(engine::AdKind::Rewarded, 0.0);
  AdsManager& m = Boot();
  m.ShowVideoReward(Recorder());
  // The cast cuts off decimals, so adding 0.5 rounds to the nearest whole step and a quotient just
  // under an integer does not lose a frame. The test counts on one fixed step per frame: nothing
  // is answered one frame before the budget ends, and false arrives on the last.
  const int frames = static_cast<int>(AdsManager::kVideoBudget / e.time().fixedDeltaTime + 0.5);
  loop.RunFrames(frames - 1);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(m.overlayShown());
  loop.RunFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(m.overlayShown());
  loop.RunSeconds(10);
  EXPECT_EQ(answers.size(), 1u);
}

// Three ways out that leave the callback uncalled, not called with false: closing before the
// reward, leaving the overlay, and having no reachability. Each must also drop the stored
// callback, or a later video could answer an old request.
TEST_F(Ads, ClosingEarlyOrLeavingTheOverlayOrNoReachabilityGivesNoAnswer) {
  AdsManager& m = Boot();
  loop.RunSeconds(1.1);
  m.ShowVideoReward(Recorder());
  loop.RunSeconds(1);
  EXPECT_TRUE(house->PressClose());
  loop.RunSeconds(5);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(m.watchVideoSucc);
  EXPECT_FALSE(m.onComplete);

  house->SetFillRate(engine::AdKind::Rewarded, 0.0);
  // The five seconds above were enough for the next video to load, and a ready one would show at
  // once. Requesting again with a fill rate of 0 leaves none ready, which brings up the overlay.
  m.RequestRewarded();
  m.ShowVideoReward(Recorder());
  ASSERT_TRUE(m.overlayShown());
  ASSERT_NE(m.btn_X_ads.Get(), nullptr);
  m.btn_X_ads->onClick.Emit();
  EXPECT_FALSE(m.overlayShown());
  // Runs on to catch an overlay wait that was left going and would answer false later.
  loop.RunSeconds(10);
  EXPECT_TRUE(answers.empty());

  device->reach = engine::Reachability::NotReachable;
  m.ShowVideoReward(Recorder());
  EXPECT_FALSE(m.overlayShown());
  loop.RunSeconds(10);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(m.onComplete);
}

// The texts are read in the order time, play, level, and reading stops at the first refused one:
// lists read earlier keep their remote values, later ones keep the defaults even if their text is
// good. With "30,x" all three stay at the defaults; with an empty play text the times become 30,40
// while the levels stay.
TEST_F(Ads, RemoteValuesReplaceTheDefaultsAndRefusedOnesKeepThem) {
  struct Case {
    const char *time, *play, *levels;
    std::vector<int> wantTime, wantPlay, wantLevel;
    bool refused;
  };
  const std::vector<int> dTime{45, 45, 50, 55, 55}, dPlay{3, 2, 2, 2, 2}, dLevel{2, 15, 35, 60, 100};
  const Case cases[] = {
      {"30,40", "1", "2,50", {30, 40}, {1}, {2, 50}, false},
      {"30,x", "1", "2,50", dTime, dPlay, dLevel, true},
      {"30,40", "", "2,50", {30, 40}, dPlay, dLevel, true},
      {"30,40", "1", "99999999999", {30, 40}, {1}, dLevel, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time) + " / " + c.play + " / " + c.levels);
    // A new engine and manager for each case, so the lists start from the defaults and not from
    // what the previous case stored.
    engine::Engine local;
    engine::HeadlessLoop run(local);
    engine::LogCapture log;
    local.SetService<engine::Device>(device);
    auto served = std::make_shared<ScriptedRemote>(local);
    local.SetService<engine::RemoteConfigService>(served);
    served->answer = true;
    served->values = {
        {"AdSetting_time_normal", c.time}, {"AdSetting_play", c.play}, {"AdSetting_level", c.levels}};
    auto& m = local.CreateObject("Ads").AddComponent<AdsManager>();
    run.RunFrames(3);
    EXPECT_EQ(m.SettingTimeNormal, c.wantTime);
    EXPECT_EQ(m.SettingPlay, c.wantPlay);
    EXPECT_EQ(m.SettingLevel, c.wantLevel);
    EXPECT_EQ(log.Contains("is not a comma-separated list of integers"), c.refused);
    EXPECT_EQ(log.Contains("CHAY TIME _0101"), !c.refused);
    EXPECT_TRUE(log.Contains("Fetching data..."));
  }
}

// With thresholds 2 and 50, level 10 is in band 0, so the first cool-down is 30 s: still running
// at 29.5, over at 30.5, when the default 45 s would not be.
TEST_F(Ads, ARemoteCoolDownAppliesToTheCurrentLevel) {
  remote->answer = true;
  remote->values = {{"AdSetting_time_normal", "30,40"}, {"AdSetting_level", "2,50"}};
  AdsManager& m = Boot();
  EXPECT_EQ(m.SettingPlay, (std::vector<int>{3, 2, 2, 2, 2})) << "an absent key reads its default";
  loop.RunSeconds(29.5);
  EXPECT_FALSE(m.isTimerAD);
  loop.RunSeconds(1);
  EXPECT_TRUE(m.isTimerAD);
}

/// A network whose notices come from a thread of its own, as a phone SDK's do.
class ThreadedAd final : public engine::Ad {
 public:
  ThreadedAd(engine::AdKind k, engine::AdEvents ev) : m_kind(k), events(std::move(ev)) {}
  engine::AdKind kind() const override { return m_kind; }
  const std::string& unitId() const override { return m_unit; }
  // Counts the request and does nothing more. The test sets `loaded` and raises the events itself,
  // which fixes the moment and the thread of each notice.
  void Load(const engine::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Hide() override {}
  void Destroy() override {}
  engine::AdKind m_kind;
  std::string m_unit;
  engine::AdEvents events;
  bool loaded = false;
  int loads = 0, shows = 0;
};

class ThreadedNetwork final : public engine::AdNetwork {
 public:
  void SetConsent(const engine::AdConsent&) override {}
  void Initialize(std::function<void(std::vector<engine::AdapterState>)> done) override {
    // Joining before the return keeps the call on a foreign thread while ruling out overlap with
    // the main thread, so the outcome does not depend on scheduling. The notices in the test below
    // are joined for the same reason.
    std::thread([done] { done({{"Threaded", false}}); }).join();
  }
  std::shared_ptr<engine::Ad> CreateAd(engine::AdKind kind, std::string, engine::AdEvents events) override {
    auto ad = std::make_shared<ThreadedAd>(kind, std::move(events));
    made.push_back(ad);
    return ad;
  }
  // Searches from the newest back, because a fresh request may add another ad of the same kind.
  // Returns null if none was made.
  std::shared_ptr<ThreadedAd> Last(engine::AdKind kind) {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if ((*it)->kind() == kind) return *it;
    return nullptr;
  }
  std::vector<std::shared_ptr<ThreadedAd>> made;
};

TEST_F(Ads, NoticesFromAnotherThreadAreHandledOnTheMainThread) {
  auto net = std::make_shared<ThreadedNetwork>();
  e.SetService<engine::AdNetwork>(net);
  engine::LogCapture log;
  AdsManager& m = Boot();
  EXPECT_TRUE(log.Contains("Adapter: Threaded not ready."));
  const std::thread::id mainId = std::this_thread::get_id();

  auto inter = net->Last(engine::AdKind::Interstitial);
  std::thread([inter] { inter->events.failedToLoad("timeout"); }).join();
  // The thread has ended but no frame has run, so the notice is still waiting in the main-thread
  // queue; the next frame applies it.
  EXPECT_EQ(m.countLoadIntertitical, 0) << "not touched from the network's thread";
  loop.RunFrames(1);
  EXPECT_EQ(m.countLoadIntertitical, 1);
  EXPECT_TRUE(log.Contains("HandleInterstitialFailedToLoad event received with message: timeout"));

  auto video = net->Last(engine::AdKind::Rewarded);
  // Marked as loaded by hand so that ShowVideoReward shows it directly, without the overlay.
  video->loaded = true;
  std::thread::id answeredOn;
  m.ShowVideoReward([&](bool ok) {
    answers.push_back(ok);
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_EQ(video->shows, 1);
  // All three notices arrive before the main thread gets a turn. They must keep their order when
  // handled, or the close would be taken for one without a reward.
  std::thread([video] {
    video->events.opened();
    video->events.earned("reward", 1);
    video->events.closed();
  }).join();
  EXPECT_TRUE(answers.empty());
  loop.RunFrames(3);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(answeredOn, mainId);
  EXPECT_EQ(analytics->events, std::vector<std::string>{"WATCH_VIDEO"});
  EXPECT_TRUE(log.Contains("HandleRewardedAdClosed event received"));
}

// "No more ads": owning Remove_ADS stops the interstitials and the banner; the rewarded videos
// stay, since the player asks for each of them.
TEST_F(Ads, RemoveAdsStopsInterstitialsAndTheBannerButNotVideos) {
  game::DataManager& data = e.CreateObject("Data").AddComponent<game::DataManager>();
  AdsManager& m = Boot();
  loop.RunSeconds(46);  // the cool-down has run out
  // Granted after the cool-down has run out and the ads have loaded, so ownership is the one thing
  // that can stop the interstitial.
  data.PlayerData().AddItem(game::ItemStack{game::ItemID::Remove_ADS, 1});
  m.showIntertital(false, true, "BACK");
  EXPECT_EQ(house->showing(), nullptr) << "no interstitial for an owner";
  m.showBanner();
  EXPECT_FALSE(house->bannerVisible()) << "no banner either";
  m.ShowVideoReward(Recorder());
  ASSERT_NE(house->showing(), nullptr) << "a video the player asked for still shows";
  loop.RunSeconds(3.5);
  // Takes the finished video off the screen, so that the last check of showing() cannot mistake it
  // for an interstitial.
  house->PressClose();
  loop.RunFrames(5);
  EXPECT_EQ(answers, std::vector<bool>{true});

  data.PlayerData().AddItem(game::ItemStack{game::ItemID::Remove_ADS, -1});
  m.showBanner();
  EXPECT_TRUE(house->bannerVisible()) << "without it, the banner shows";
  data.PlayerData().AddItem(game::ItemStack{game::ItemID::Remove_ADS, 1});
  // Neither HideBanner nor a frame comes between the purchase and this check: the manager reacts
  // to the change of the item itself.
  EXPECT_FALSE(house->bannerVisible()) << "bought while shown: it goes at once";
  data.PlayerData().AddItem(game::ItemStack{game::ItemID::Remove_ADS, -1});
  // Allows a full 45 s cool-down once more, so the last request is not held back by the timer.
  loop.RunSeconds(46);
  m.showIntertital(false, true, "BACK");
  EXPECT_NE(house->showing(), nullptr) << "and interstitials come back";
}

}  // namespace
