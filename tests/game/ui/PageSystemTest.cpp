// Pages found by type and made once from templates; the shared widgets every page uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/platform/DataPath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/pages/HomeCS.h"
#include "game/pages/UIManager.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/TextNotify.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace {

// Also a home page, so the live home page can answer for a type a template has too.
class ShopPage : public game::HomePageBase {
 public:
  // Only counts and does not call the base, so a test sees exactly how often the manager asked for
  // the page to be shown.
  void Show() override { ++shows; }
  int shows = 0;
};
class SaleShopPage final : public ShopPage {};
// The scene's home page, counting its showings.
class CountingHome final : public game::HomeCS {
 public:
  // Counts and then does the real work, so the home page behaves as it does in the game.
  void Show() override {
    ++shows;
    HomeCS::Show();
  }
  int shows = 0;
};
class RatePage final : public game::PageBase {};

class Pages : public ::testing::Test {
 protected:
  // Order matters here: the page types are registered before any template names them, and the data
  // root points to a fresh folder with the templates in it before the manager's first frame.
  void SetUp() override {
    gametest::EnsureAllTypes(e);
    auto& r = e.types();
    r.add<ShopPage>("TestShopPage");
    r.add<SaleShopPage>("TestSaleShopPage");
    r.add<RatePage>("TestRatePage");
    dir = gametest::FreshFolder();
    oldRoot = engine::DataRoot();
    engine::SetDataRoot(dir);
    std::filesystem::create_directories(dir / "pages");
    // Writes the smallest template that works as a page: a root with a RectTransform and the page
    // component, named after its type.
    auto page = [&](const char* file, const char* type, bool active) {
      std::ofstream(dir / "pages" / file)
          << R"({"root": {"name": ")" << type << R"(", "active": )" << (active ? "true" : "false")
          << R"(, "components": [{"type": "RectTransform"}, {"type": ")" << type << R"("}]}})";
    };
    // One template starts hidden and the other active, so the tests can tell a template's own
    // state from what Show does to it.
    page("sale.json", "TestSaleShopPage", false);
    page("rate.json", "TestRatePage", true);
    // Cut off after the opening brace and listed first below, so a search for the other pages has
    // to get past it.
    std::ofstream(dir / "pages" / "broken.json") << "{";
    // Deferred, so that the home page and the template list are set before the manager starts.
    auto& canvas = e.CreateObjectDeferred("Canvas", nullptr);
    auto& homeGo = e.CreateObjectDeferred("Home", &canvas.transform());
    home = &homeGo.AddComponent<CountingHome>();
    ui = &canvas.AddComponent<game::UIManager>();
    ui->home = home;
    ui->lstPrefPage = {{"pages/broken.json"}, {"pages/sale.json"}, {"pages/rate.json"}};
    e.FinishConstruction(canvas);
    e.Frame(0.016);
  }
  // The data root is put back before the folder is deleted, so that later tests do not look for
  // data in a folder that is gone.
  void TearDown() override {
    engine::SetDataRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir, oldRoot;
  engine::Engine e;
  CountingHome* home = nullptr;
  game::UIManager* ui = nullptr;
};

TEST_F(Pages, StartShowsTheHomePageAndListsItAlone) {
  EXPECT_EQ(home->shows, 1);
  // Only the home page is listed: the templates wait until someone asks for their type.
  ASSERT_EQ(ui->lstPage.size(), 1u);
  EXPECT_EQ(ui->lstPage[0].Get(), home);
}

TEST_F(Pages, ATypeIsFoundLiveFirstAndMadeFromATemplateAtMostOnce) {
  // The home page is live, so it answers before any template.
  EXPECT_EQ(ui->GetPageByType<game::HomeCS>(), home);
  // Capturing begins before the first lookup that has to go through the templates, since that is
  // when the broken one is reported.
  engine::LogCapture log;
  SaleShopPage* sale = ui->GetPageByType<SaleShopPage>();
  ASSERT_NE(sale, nullptr) << log.Text();
  EXPECT_TRUE(log.Contains("pages/broken.json")) << "the broken template is reported and skipped";
  EXPECT_FALSE(sale->gameObject().activeSelf()) << "its template's state";
  EXPECT_EQ(&sale->transform().parent()->gameObject(), &ui->gameObject());
  EXPECT_EQ(ui->GetPageByType<SaleShopPage>(), sale);
  RatePage* rate = ui->GetPageByType<RatePage>();
  ASSERT_NE(rate, nullptr);
  // The home page, the sale page and the rate page.
  EXPECT_EQ(ui->lstPage.size(), 3u);
  EXPECT_EQ(ui->GetPageByType<SaleShopPage>(), sale);
  EXPECT_EQ(ui->lstPage.size(), 3u) << "nothing made twice";
  // The sale page was looked up last, after the rate page was made, so the lookup alone must have
  // moved it to the end of the children.
  EXPECT_EQ(ui->transform().children().back(), &sale->transform()) << "the page found is drawn on top";
  EXPECT_EQ(ui->GetPageByType<game::TextNotify>(), nullptr) << "not a page type of this scene";
}

TEST_F(Pages, ShowOpensRefreshesAndBringsToTheFrontAndShowFalseStillMakesThePage) {
  // The template is active, so an inactive page afterwards shows that the call both made it and
  // switched it off.
  ui->Show<RatePage>(false);
  RatePage* rate = ui->GetPageByType<RatePage>();
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(rate->gameObject().activeSelf()) << "made active from its template, then hidden";
  ui->Show<SaleShopPage>(true);
  SaleShopPage* sale = ui->GetPageByType<SaleShopPage>();
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(sale->gameObject().activeSelf());
  EXPECT_EQ(sale->shows, 1);
  // The rate page already exists and lies behind the sale page, so this time Show has to reopen it
  // and move it to the end.
  ui->Show<RatePage>(true);
  EXPECT_EQ(ui->transform().children().back(), &rate->transform());
}

TEST(DisplayObjects, ActiveShowsExactlyTheListedVariants) {
  engine::Engine e;
  auto& holder = e.CreateObject("Variants");
  auto& d = holder.AddComponent<game::DisplayObjects>();
  for (int i = 0; i < 4; ++i)
    d.lstObj.emplace_back(&e.CreateObject("v" + std::to_string(i), &holder.transform()));
  struct Case {
    std::vector<int> indexs;
    std::vector<bool> shown;
  };
  // A lone -1 shows all variants and a lone -2 none. In a longer list -1 loses that meaning, so
  // {-1, 3} shows just variant 3. Indexes outside 0 to 3 are passed over, and an empty list hides
  // everything.
  const Case cases[] = {
      {{-1}, {true, true, true, true}},           {{-2}, {false, false, false, false}},
      {{0, 2}, {true, false, true, false}},       {{}, {false, false, false, false}},
      {{4, 9, -3}, {false, false, false, false}}, {{-1, 3}, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    // For {0, 2} this hides all four first, so variants 0 and 2 must really be switched on.
    d.ActiveAll(c.shown[1]);  // start from the opposite of some variants
    d.Active(c.indexs);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d.CheckActiveByIndex(i), c.shown[static_cast<std::size_t>(i)]) << "variant " << i;
  }
  d.ActiveAll(true);
  // The variants keep their own active flag here and only their parent is switched off, which is
  // enough for the check to say no.
  holder.SetActive(false);
  EXPECT_FALSE(d.CheckActiveByIndex(0)) << "active in the hierarchy, not only itself";
  EXPECT_FALSE(d.CheckActiveByIndex(7));
}

TEST(TextNotify, ASecondNoticeRestartsFromTheCentreAndFloatsAFullSecond) {
  engine::Engine e;
  engine::HeadlessLoop loop(e);
  engine::UiSystem uiSystem(e, nullptr);
  uiSystem.SetScreenSize(1920, 1080);
  auto& canvas = e.CreateObjectDeferred("Canvas", nullptr);
  canvas.AddComponent<engine::Canvas>();
  auto& label = e.CreateObjectDeferred("Notice", &canvas.transform());
  label.AddComponent<engine::RectTransform>().sizeDelta = {800, 100};
  auto& text = label.AddComponent<engine::Text>();
  auto& notify = canvas.AddComponent<game::TextNotify>();
  notify.txt_Notify = &text;
  // The height where the notice ends: it floats from the centre at 540 up to 900.
  notify.y = 900;
  e.FinishConstruction(canvas);
  loop.RunFrames(1);
  EXPECT_FALSE(label.activeSelf()) << "hidden on the first frame";
  const float centre = label.transform().position().y;
  ASSERT_NEAR(centre, 540, 0.01f) << "the middle of a 1080-high canvas";
  notify.Show("Dont Enough Heart");
  // About half of the float, so the second notice arrives while the first is still moving.
  loop.RunFrames(30);
  EXPECT_GT(label.transform().position().y, centre + 100);
  notify.ShowNotEnough("Coin");
  EXPECT_EQ(text.text, "Coin not enough");
  EXPECT_NEAR(label.transform().position().y, centre, 0.01f) << "back at the centre at once";
  // 85 frames after the first notice and 55 after the second. The first one's second is over by
  // now, so a hide left over from it would already have struck.
  loop.RunFrames(55);
  EXPECT_TRUE(label.activeSelf()) << "the first notice's end does not hide the second";
  // Now 65 frames after the second notice, past its own full second.
  loop.RunFrames(10);
  EXPECT_FALSE(label.activeSelf());
  EXPECT_NEAR(label.transform().position().y, 900, 0.5f);
}

TEST(TextNotify, WithAPanelThePanelFloatsAndFitsItsText) {
  engine::Engine e;
  engine::HeadlessLoop loop(e);
  engine::UiSystem uiSystem(e, nullptr);
  uiSystem.SetScreenSize(1920, 1080);
  auto& canvas = e.CreateObjectDeferred("Canvas", nullptr);
  canvas.AddComponent<engine::Canvas>();
  auto& panel = e.CreateObjectDeferred("Panel", &canvas.transform());
  auto& prt = panel.AddComponent<engine::RectTransform>();
  prt.sizeDelta = {1400, 120};
  auto& label = e.CreateObjectDeferred("Line", &panel.transform());
  auto& lrt = label.AddComponent<engine::RectTransform>();
  // The line is stretched over the panel and 96 narrower, 48 for each side, which matches the
  // padding set below. Its width therefore follows the panel's.
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 1};
  lrt.sizeDelta = {-96, 0};
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 64;
  auto& notify = canvas.AddComponent<game::TextNotify>();
  notify.txt_Notify = &text;
  // With a panel set, it is the panel that is hidden, moved and resized, and the line rides along
  // as its child.
  notify.panel = &prt;
  notify.padding = 48;
  notify.y = 900;
  e.FinishConstruction(canvas);
  loop.RunFrames(1);
  EXPECT_FALSE(panel.activeSelf()) << "the panel hides between notices";
  notify.Show("Coming soon");
  EXPECT_TRUE(notify.IsShowing());
  const float shortWidth = prt.sizeDelta.x;
  const float textWidth = text.PreferredWidth();
  // Without a font the measured width is 0 and the size checks would mean nothing, so they are
  // left out.
  if (textWidth > 0) {  // fonts found: the panel is the text plus its padding
    EXPECT_NEAR(shortWidth, textWidth + 96, 1.0f);
    notify.Show("A much longer notice than the first, which needs a lot more room on its line");
    EXPECT_GT(prt.sizeDelta.x, shortWidth);
    EXPECT_LE(prt.sizeDelta.x, 1400.0f) << "never wider than the template's panel";
  }
  // The limit of 640 is the centre at 540 plus 100, the same climb that the test without a panel
  // asks for.
  loop.RunFrames(30);
  EXPECT_GT(panel.transform().position().y, 640.0f) << "the panel floats, the line with it";
  EXPECT_NEAR(label.transform().position().y, panel.transform().position().y, 0.01f);
  loop.RunFrames(40);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(ButtonKey, ReportsDownUpAndOneHoldPerPhysicsStep) {
  engine::Engine e;
  engine::HeadlessLoop loop(e);
  auto& go = e.CreateObject("Jump");
  auto& key = go.AddComponent<game::ButtonKey>();
  int down = 0, up = 0, hold = 0;
  key.SetAction([&] { ++down; }, [&] { ++up; }, [&] { ++hold; });
  loop.RunFrames(1);
  key.Release(1, false);
  EXPECT_EQ(up, 1) << "a release without a press still reports up";
  EXPECT_EQ(down, 0);
  // Holds are compared with the engine's own count of physics steps, so the test does not depend
  // on how frames and steps line up.
  const auto steps = e.time().fixedStepCount;
  key.Press(1);
  loop.RunSeconds(1.0);
  key.Release(1, true);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 2);
  // One hold for each step between press and release. One second in steps of 0.02 s is 50, give or
  // take one at the edges.
  EXPECT_EQ(hold, static_cast<int>(e.time().fixedStepCount - steps));
  EXPECT_NEAR(hold, 50, 1) << "0.02 s steps";
  const int atRelease = hold;
  loop.RunSeconds(0.2);
  EXPECT_EQ(hold, atRelease) << "no hold after the release";
}

TEST(ButtonKey, APressBeforeItsFirstFrameStartsNoHold) {
  engine::Engine e;
  engine::HeadlessLoop loop(e);
  auto& key = e.CreateObject("Right").AddComponent<game::ButtonKey>();
  int down = 0, up = 0, hold = 0;
  key.SetAction([&] { ++down; }, [&] { ++up; }, [&] { ++hold; });
  // The press is reported at once, without waiting for a frame, but the button's first frame then
  // clears the hold.
  key.Press(1);  // down before the button's first frame (a finger from the page before)
  EXPECT_EQ(down, 1);
  // Half a second would bring about 25 holds if the early press still counted.
  loop.RunSeconds(0.5);
  EXPECT_FALSE(key.isHold);
  EXPECT_EQ(hold, 0) << "the first frame starts unheld";
  // The early press still gets its matching up, although it never held.
  key.Release(1, false);
  EXPECT_EQ(up, 1);
  // Once the first frame is past, a new press holds as usual, so the button was not left stuck.
  key.Press(2);
  loop.RunSeconds(0.2);
  EXPECT_GT(hold, 0) << "a press of its own holds";
  key.Release(2, false);
}

}  // namespace
