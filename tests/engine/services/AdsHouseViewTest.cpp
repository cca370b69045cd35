// The drawn house ads: the interstitial hides its close button until its minimum time and
// the rewarded video shows its reward notice; both are written as PNGs to look at. The spots'
// lines are in the player's language and name the skin they show by its name in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// Channels from 0 to 255, kept as int so that sums and differences of them cannot wrap.
struct Rgb {
  int r, g, b;
};

// Draws the ads headlessly at 1600 x 720. The pixel positions in the tests are chosen for this
// size and have to move if it changes.
class HouseAdLook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    gfx = engine::Graphics::Create({.width = 1600, .height = 720, .headless = true}, &err);
    // ASSERT, because the next line dereferences `gfx`.
    ASSERT_TRUE(gfx) << err;
    render = std::make_unique<engine::RenderSystem>(e, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(e, render.get());
    // The scene behind the ads is black, so the backdrop colour checked in the tests can only come
    // from an ad.
    e.CreateObject("Cam").AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
    // Short times keep the runs brief: an ad is ready after 0.1 s and a video ends after 2 s.
    engine::HouseAdSettings s;
    s.loadSeconds = 0.1;
    s.interstitialCloseAfter = 3;
    s.videoSeconds = 2;
    s.skins = {"7", "12"};
    net = std::make_shared<engine::HouseAdNetwork>(e, s);
    shots = fs::temp_directory_path() / "bq_ads_shots";
    fs::create_directories(shots);
  }
  // Taken down in the reverse order of creation: the UI was given the render system, and the
  // render system was given the graphics. All three go before the engine, which is a member and is
  // destroyed later.
  void TearDown() override {
    ui.reset();
    render.reset();
    gfx.reset();
  }
  // Draws a fresh frame before reading, so the result shows the state after the last loop run. Red
  // is in the top byte, then green, then blue, and the lowest byte is dropped: 0x2A305CFF gives
  // 42, 48, 92. Rows count from the top, so y = 700 is near the bottom edge.
  Rgb Pixel(int x, int y) {
    render->DrawFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    const std::uint32_t v = engine::PixelAt(px, w, x, y);
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255)};
  }
  // The folder has a fixed name and is not cleared, so a later run replaces the picture of the
  // same name.
  void Shoot(const char* name) {
    render->DrawFrame();
    std::string err;
    EXPECT_TRUE(gfx->SaveScreenshot(shots / name, &err)) << err;
    std::printf("house ad screenshot: %s\n", (shots / name).c_str());
  }
  engine::Engine e;
  engine::HeadlessLoop loop{e};
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
  std::shared_ptr<engine::HouseAdNetwork> net;
  fs::path shots;
};

TEST_F(HouseAdLook, InterstitialFillsTheScreenAndItsCloseButtonAppearsLater) {
  auto ad = net->CreateAd(engine::AdKind::Interstitial, "unit", {});
  // The banner is loaded together with the interstitial, so it is already available when it is
  // shown later in the test.
  auto banner = net->CreateAd(engine::AdKind::Banner, "unit", {});
  ad->Load({});
  banner->Load({});
  loop.RunSeconds(0.2);
  ad->Show();
  loop.RunSeconds(1);
  const Rgb corner = Pixel(1500, 700);  // bottom right: the backdrop
  // The tolerance of 12 accepts red from 30 to 54, and on the next line blue from 80 to 104, so
  // slight shading passes while the black scene does not.
  EXPECT_NEAR(corner.r, 0x2A, 12);
  EXPECT_NEAR(corner.b, 0x5C, 12);
  const Rgb before = Pixel(1563, 37);  // centre of the close place, top right
  // Together with the 1 s above this makes 3.1 s on screen, just past the 3 s minimum.
  loop.RunSeconds(2.1);
  const Rgb after = Pixel(1563, 37);
  EXPECT_NE(before.r + before.g + before.b, after.r + after.g + after.b)
      << "the countdown became the close button";
  Shoot("interstitial.png");
  ASSERT_TRUE(net->PressClose());
  // A frame for the closed interstitial to go, so that it does not cover the banner in the next
  // picture.
  loop.RunFrames(1);
  banner->Show();
  loop.RunFrames(2);
  Shoot("banner.png");
  const Rgb bar = Pixel(1400, 690);
  EXPECT_NEAR(bar.r, 0x2A, 16);
}

// The same point is sampled at 1 s, while the 2 s video plays, and at 2.2 s, after its end. The
// sum of the channels must rise by more than 200 of a possible 765, so small changes in the moving
// picture cannot pass for the notice.
TEST_F(HouseAdLook, RewardedVideoShowsItsRewardNoticeAtTheEnd) {
  auto ad = net->CreateAd(engine::AdKind::Rewarded, "unit", {});
  ad->Load({});
  loop.RunSeconds(0.2);
  ad->Show();
  loop.RunSeconds(1);
  Shoot("rewarded_playing.png");
  const Rgb mid = Pixel(1150, 360);
  loop.RunSeconds(1.2);
  ASSERT_NE(net->showing(), nullptr);
  EXPECT_TRUE(net->showing()->rewardEarned());
  const Rgb notice = Pixel(1150, 360);
  EXPECT_GT(notice.r + notice.g + notice.b, mid.r + mid.g + mid.b + 200)
      << "the light notice panel covers the pitch";
  Shoot("rewarded_earned.png");
}

// Compares the text of the live labels with the translation table, once per language. Two skins
// are used on purpose, one with a name and one without, because the spots word their line
// differently for each.
TEST_F(HouseAdLook, TheSpotsSpeakThePlayersLanguageAndNameTheSkinTheyShow) {
  engine::Localization& loc = e.Service<engine::Localization>();
  ASSERT_TRUE(loc.LoadFile(engine::DataRoot() / "loc/terms.csv"));
  engine::HouseAdSettings s = net->settings();
  s.skins = {"5", "9"};
  s.skinNames = {{"5", "Tiger"}};  // "9" has no name here
  net->SetSettings(s);
  auto texts = [&](const char* root) {
    std::vector<std::string> all;
    engine::GameObject* go = e.Find(root);
    // A missing spot gives an empty list instead of a crash. The searches for expected lines then
    // fail, which matters because the checks that something is absent would pass on empty text.
    if (go == nullptr) return all;
    std::vector<engine::Text*> labels;
    go->GetComponentsInChildren<engine::Text>(labels);
    for (engine::Text* t : labels) all.push_back(t->text);
    return all;
  };
  // The separator keeps neighbouring labels apart, so an expected line has to stand within a
  // single label and cannot be pieced together from two.
  auto joined = [](const std::vector<std::string>& v) {
    std::string out;
    for (const auto& t : v) out += t + " | ";
    return out;
  };
  for (const char* lang : {"ENGLISH", "GERMAN", "JAPANESE"}) {
    SCOPED_TRACE(lang);
    ASSERT_TRUE(loc.SetLanguage(lang));
    net->SetSettings(s);  // the skins start over: "5" first
    auto ad = net->CreateAd(engine::AdKind::Interstitial, "unit", {});
    ad->Load({});
    loop.RunSeconds(0.2);
    ad->Show();
    loop.RunFrames(1);
    const std::string all = joined(texts("HouseAd Interstitial"));
    std::string line = loc.TranslateIn("ad ball waiting", lang);
    // 6 is the length of "{SKIN}". The term has to contain that mark in each tested language:
    // without it find() gives npos and replace() throws std::out_of_range.
    line.replace(line.find("{SKIN}"), 6, "Tiger");
    EXPECT_NE(all.find(line), std::string::npos) << "the skin by its name: " << all;
    EXPECT_NE(all.find(loc.TranslateIn("ad play now", lang)), std::string::npos) << all;
    EXPECT_EQ(all.find('#'), std::string::npos) << "no made-up skin numbers: " << all;
    // The term keys used here begin with "ad ", so finding that in a label would mean a key was
    // shown in place of its translation.
    EXPECT_EQ(all.find("ad "), std::string::npos) << "every term is in the table: " << all;
    if (std::string_view(lang) == "GERMAN") Shoot("interstitial_german.png");
    if (engine::GameObject* badge = e.Find("AdBadge")) {
      // "ANZEIGE" once ran out of a pill made for "AD".
      engine::Text* word = badge->GetComponentInChildren<engine::Text>();
      ASSERT_NE(word, nullptr);
      // The badge has to be at least 20 units wider than its word, whatever the language, so its
      // width must follow the text.
      EXPECT_GE(badge->GetComponent<engine::RectTransform>()->sizeDelta.x, word->PreferredWidth() + 20)
          << word->text;
    } else {
      ADD_FAILURE() << "no AD badge";
    }
    // The condition does the closing itself: a press that is refused leaves the ad up and is tried
    // again, and the first accepted one ends the wait. The limit of 600 keeps a button that never
    // appears from hanging the test.
    ASSERT_TRUE(loop.RunUntil([&] { return net->PressClose(); }, 600));
    loop.RunFrames(1);
    // The next spot shows "9", which has no name: it promises new balls, not a name.
    auto next = net->CreateAd(engine::AdKind::Rewarded, "unit", {});
    next->Load({});
    loop.RunSeconds(0.2);
    next->Show();
    loop.RunFrames(1);
    const std::string rewarded = joined(texts("HouseAd Rewarded"));
    EXPECT_NE(rewarded.find(loc.TranslateIn("ad new balls", lang)), std::string::npos) << rewarded;
    EXPECT_NE(rewarded.find(loc.TranslateIn("ad watch to the end", lang)), std::string::npos) << rewarded;
    EXPECT_EQ(rewarded.find('#'), std::string::npos) << rewarded;
    // Same polling as above, here for the rewarded spot. It has to be gone before the next
    // language starts with a new interstitial.
    ASSERT_TRUE(loop.RunUntil([&] { return net->PressClose(); }, 900));
    loop.RunFrames(1);
  }
}

}  // namespace
