// The house ad network: its fill, latency, reachability and failure settings decide the
// load and show notices; the drawn spots gate their close button and earn the reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"

namespace {

// Test device whose only changeable part is `reach`. It starts connected, so ads load unless a
// test sets another state; a change applies to the loads started after it.
class NetDevice final : public engine::Device {
 public:
  void Vibrate(int) override {}
  engine::Reachability InternetReachability() const override { return reach; }
  std::string SystemLanguage() const override { return "en"; }
  engine::Reachability reach = engine::Reachability::ViaLocalAreaNetwork;
};

// Records what the network reports for one or more ads. The callbacks from Events() hold `this`,
// so the object must stay at its address for as long as an ad made with them can still report, and
// a copy would not receive anything.
struct Notices {
  int loaded = 0, opened = 0, closed = 0, earned = 0;
  std::vector<std::string> failedLoad, failedShow;
  engine::AdEvents Events() {
    engine::AdEvents ev;
    ev.loaded = [this] { ++loaded; };
    ev.failedToLoad = [this](const std::string& m) { failedLoad.push_back(m); };
    ev.failedToShow = [this](const std::string& m) { failedShow.push_back(m); };
    ev.opened = [this] { ++opened; };
    ev.closed = [this] { ++closed; };
    // The reward's name and amount are ignored: the tests only ask how often a reward was given.
    ev.earned = [this](const std::string&, double) { ++earned; };
    return ev;
  }
};

class HouseAds : public ::testing::Test {
 protected:
  // Success and failure get different latencies, 1 s and 2 s, so the moment of a notice also tells
  // which path produced it. The device is registered before the network is built, so the network
  // works with `reach` from the start.
  void SetUp() override {
    device = std::make_shared<NetDevice>();
    e.SetService<engine::Device>(device);
    engine::HouseAdSettings s;
    s.loadSeconds = 1.0;
    s.failSeconds = 2.0;
    s.interstitialCloseAfter = 3.0;
    s.videoSeconds = 5.0;
    net = std::make_shared<engine::HouseAdNetwork>(e, s);
  }
  // Brings an ad to the loaded state by running 0.1 s past the 1 s latency. It checks with EXPECT
  // because gtest's ASSERT macros need a void function, so after a failed load the caller still
  // goes on with the returned ad. Each call also adds to `notices.loaded`.
  std::shared_ptr<engine::Ad> Loaded(engine::AdKind kind) {
    auto ad = net->CreateAd(kind, "unit", notices.Events());
    ad->Load({});
    loop.RunSeconds(1.1);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  engine::Engine e;
  engine::HeadlessLoop loop{e};
  std::shared_ptr<NetDevice> device;
  std::shared_ptr<engine::HouseAdNetwork> net;
  Notices notices;
};

TEST_F(HouseAds, FillReachabilityAndLatencyDecideTheLoadNotice) {
  struct Case {
    engine::AdKind kind;
    double fill;
    bool reachable;
    // Counted from Load(): 1 s where the ad loads, 2 s where it fails, matching the settings made
    // in SetUp.
    double noticeAfter;  // seconds
    bool loads;
    const char* message;  // of a failure
  };
  const Case cases[] = {
      {engine::AdKind::Interstitial, 1.0, true, 1.0, true, ""},
      {engine::AdKind::Rewarded, 1.0, true, 1.0, true, ""},
      {engine::AdKind::Banner, 1.0, true, 1.0, true, ""},
      {engine::AdKind::Interstitial, 0.0, true, 2.0, false, "No fill"},
      {engine::AdKind::Rewarded, 0.0, true, 2.0, false, "No fill"},
      {engine::AdKind::Rewarded, 1.0, false, 2.0, false, "Network unreachable"},
  };
  // The cases share one network and device, so each sets both its fill rate and its reachability
  // before loading; otherwise a value from the case before would leak in.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::AdKindName(c.kind)) + " fill " + std::to_string(c.fill));
    Notices n;
    net->SetFillRate(c.kind, c.fill);
    device->reach =
        c.reachable ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable;
    auto ad = net->CreateAd(c.kind, "unit", n.Events());
    ad->Load({});
    // The two runs bracket the expected moment by 0.1 s: a notice due at 2 s must still be absent
    // at 1.9 s and present at 2.1 s.
    loop.RunSeconds(c.noticeAfter - 0.1);
    // Both kinds of notice are summed, so an early answer of the wrong kind is caught too.
    EXPECT_EQ(n.loaded + static_cast<int>(n.failedLoad.size()), 0) << "answered before its latency";
    loop.RunSeconds(0.2);
    EXPECT_EQ(ad->IsLoaded(), c.loads);
    EXPECT_EQ(n.loaded, c.loads ? 1 : 0);
    if (!c.loads) {
      // ASSERT, because the next line reads element 0 and must not run on an empty list.
      ASSERT_EQ(n.failedLoad.size(), 1u);
      EXPECT_EQ(n.failedLoad[0], c.message);
    }
    // `n` goes out of scope with this pass while the network lives on, so the ad is ended before
    // its callbacks lose their target.
    ad->Destroy();
  }
}

// The first load starts at 0 s and the second at 0.5 s. At 1.1 s the first would have answered, at
// 1.0 s, but must not; at 1.6 s the second, due at 1.5 s, has answered once.
TEST_F(HouseAds, ALoadStartedAgainOnlyAnswersOnceAndADestroyedAdNever) {
  auto ad = net->CreateAd(engine::AdKind::Interstitial, "unit", notices.Events());
  ad->Load({});
  loop.RunSeconds(0.5);
  ad->Load({});
  loop.RunSeconds(0.6);
  EXPECT_EQ(notices.loaded, 0);  // the first load was replaced
  loop.RunSeconds(0.5);
  EXPECT_EQ(notices.loaded, 1);
  auto other = net->CreateAd(engine::AdKind::Interstitial, "unit", notices.Events());
  other->Load({});
  other->Destroy();
  // 2 s is twice the load latency, so a load that survived Destroy() would have raised the count
  // by now.
  loop.RunSeconds(2);
  EXPECT_EQ(notices.loaded, 1);
  EXPECT_FALSE(other->IsLoaded());
}

// The limit is 3 s: a press at 2.5 s is refused and reports nothing, a press at 3.1 s closes the
// ad. The closed notice comes within the press itself, while the spot's removal is checked one
// frame later.
TEST_F(HouseAds, InterstitialCloseButtonAppearsAfterItsMinimumTime) {
  auto ad = Loaded(engine::AdKind::Interstitial);
  ad->Show();
  EXPECT_EQ(notices.opened, 1);
  ASSERT_NE(net->showing(), nullptr);
  EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is used up";
  loop.RunSeconds(2.5);
  EXPECT_FALSE(net->PressClose());
  EXPECT_EQ(notices.closed, 0);
  loop.RunSeconds(0.6);
  EXPECT_TRUE(net->PressClose());
  EXPECT_EQ(notices.closed, 1);
  loop.RunFrames(1);
  EXPECT_EQ(net->showing(), nullptr);
  EXPECT_EQ(e.Find("HouseAd Interstitial"), nullptr);
}

// Both videos report to the same `notices`, so the counts run on: the second one makes `opened`
// and `closed` 2. Closing after 2 s of 5 s is allowed but forfeits the reward.
TEST_F(HouseAds, RewardedVideoEarnsAtItsEndAndClosingEarlyEarnsNothing) {
  auto early = Loaded(engine::AdKind::Rewarded);
  early->Show();
  loop.RunSeconds(2);
  EXPECT_TRUE(net->PressClose());
  EXPECT_EQ(notices.earned, 0);
  EXPECT_EQ(notices.closed, 1);
  // Gives the closed spot a frame to go before the next ad is loaded and shown.
  loop.RunFrames(1);

  auto full = Loaded(engine::AdKind::Rewarded);
  full->Show();
  EXPECT_EQ(notices.opened, 2);
  // The video lasts 5 s, so 4.9 s must not pay yet and 5.1 s must.
  loop.RunSeconds(4.9);
  EXPECT_EQ(notices.earned, 0);
  loop.RunSeconds(0.2);
  EXPECT_EQ(notices.earned, 1);
  // The end of the video does not close the spot: it stays up with its reward notice until it is
  // closed by a press.
  ASSERT_NE(net->showing(), nullptr);
  EXPECT_TRUE(net->showing()->rewardEarned());
  EXPECT_NE(e.Find("RewardNotice"), nullptr);
  loop.RunSeconds(3);
  EXPECT_EQ(notices.earned, 1) << "one reward per video";
  EXPECT_TRUE(net->PressClose());
  EXPECT_EQ(notices.closed, 2);
}

// The two failures come from different steps: the first ad was never loaded, the second loads
// normally and fails only when shown, since the show fail rate leaves loading alone. The messages
// are compared in order, and neither ad may count as opened.
TEST_F(HouseAds, ShowingWithoutAnAdOrWithAFailingShowReportsFailure) {
  auto notLoaded = net->CreateAd(engine::AdKind::Interstitial, "unit", notices.Events());
  notLoaded->Show();
  net->SetShowFailRate(1.0);
  auto failing = Loaded(engine::AdKind::Rewarded);
  failing->Show();
  EXPECT_EQ(notices.failedShow, (std::vector<std::string>{"Ad not loaded", "Show failed"}));
  EXPECT_EQ(notices.opened, 0);
  EXPECT_EQ(net->showing(), nullptr);
}

// Show and Hide change the banner's visibility within the call, with no frame in between. Only the
// removal of its object after Destroy() is given a frame.
TEST_F(HouseAds, BannerLoadsHiddenAndFollowsShowAndHide) {
  auto banner = Loaded(engine::AdKind::Banner);
  EXPECT_FALSE(net->bannerVisible());
  banner->Show();
  EXPECT_TRUE(net->bannerVisible());
  banner->Hide();
  EXPECT_FALSE(net->bannerVisible());
  banner->Destroy();
  loop.RunFrames(1);
  EXPECT_EQ(e.Find("HouseAd Banner"), nullptr);
}

// The callback must not run inside Initialize(), so the list is still empty right after the call
// and is filled by the next frame.
TEST_F(HouseAds, InitialisationReportsOnALaterFrame) {
  std::vector<engine::AdapterState> states;
  net->Initialize([&](std::vector<engine::AdapterState> s) { states = std::move(s); });
  EXPECT_TRUE(states.empty());
  loop.RunFrames(1);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states[0].ready);
}

// Each pair holds a settings text and a fragment that the refusal must contain. The fragment is
// mostly the offending key, so whoever edits the file can find the entry; a nested one is given as
// a path, such as "skinNames.5". 4294967296 is 2^32, one more than an unsigned 32-bit number can
// hold.
TEST(HouseAdSettingsTest, BadSettingsAreRefusedWithAReason) {
  const std::pair<const char*, const char*> bad[] = {
      {R"([1,2])", "not a JSON object"},
      {R"({"fillRate": 1.5})", "fillRate"},
      {R"({"fillRate": {"popup": 1}})", "popup"},
      {R"({"loadSeconds": -1})", "loadSeconds"},
      {R"({"videoSeconds": "long"})", "videoSeconds"},
      {R"({"skins": []})", "skins"},
      {R"({"skinNames": ["Tiger"]})", "skinNames"},
      {R"({"skinNames": {"5": 7}})", "skinNames.5"},
      {R"({"volume": 3})", "volume"},
      {R"({"sortOrder": 4294967296})", "sortOrder"},
      {R"({"seed": 4294967296})", "seed"},
  };
  for (const auto& [text, reason] : bad) {
    std::string why;
    EXPECT_FALSE(engine::HouseAdSettings::FromJson(nlohmann::json::parse(text), &why)) << text;
    EXPECT_NE(why.find(reason), std::string::npos) << text << " gave " << why;
  }
  // Only the rewarded fill is given, so the banner must keep its default of 1.0: a partial
  // `fillRate` object changes just the kinds it names.
  std::string why;
  auto good = engine::HouseAdSettings::FromJson(
      nlohmann::json::parse(
          R"({"fillRate": {"rewarded": 0.25}, "loadSeconds": 3, "skins": ["7"], "skinNames": {"7": "Robo"}})"),
      &why);
  ASSERT_TRUE(good) << why;
  EXPECT_DOUBLE_EQ(good->Fill(engine::AdKind::Rewarded), 0.25);
  EXPECT_DOUBLE_EQ(good->Fill(engine::AdKind::Banner), 1.0);
  EXPECT_DOUBLE_EQ(good->loadSeconds, 3.0);
  EXPECT_EQ(good->skins, std::vector<std::string>{"7"});
  EXPECT_EQ(good->skinNames.at("7"), "Robo");
}

TEST(HouseAdSettingsTest, ABrokenFileGivesTheDefaultsAndAnError) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("bq_ads_settings_" + std::to_string(::getpid()));
  fs::create_directories(dir / "settings");
  // The unnamed stream is closed at the end of this statement, so the cut-off JSON is on disk
  // before LoadFile reads it.
  std::ofstream(dir / "settings" / "ads.json") << "{ \"fillRate\": ";
  const fs::path oldRoot = engine::DataRoot();
  engine::SetDataRoot(dir);
  std::string error;
  const engine::HouseAdSettings s = engine::HouseAdSettings::LoadFile("settings/ads.json", &error);
  // The data root is shared by the whole process, so it is put back right after the load, before
  // the checks and before the folder is deleted.
  engine::SetDataRoot(oldRoot);
  fs::remove_all(dir);
  EXPECT_NE(error.find("settings/ads.json"), std::string::npos);
  EXPECT_DOUBLE_EQ(s.Fill(engine::AdKind::Interstitial),
                   engine::HouseAdSettings{}.Fill(engine::AdKind::Interstitial));
}

// Reads the real file under the current data root. Adding or removing a skin there means changing
// the count here as well.
TEST(HouseAdSettingsTest, TheShippedSettingsFileIsValid) {
  std::string error;
  const engine::HouseAdSettings s = engine::HouseAdSettings::LoadFile("settings/ads.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.skins.size(), 24u);
}

}  // namespace
