// The Back key at home (Escape, the phone's Back): it closes the top page where one is open,
// and on the home page asks "Quit the game?" before anything ends; only Yes quits.
#include <SDL_events.h>

#include "engine/ui/InputInternal.h"
#include "engine/ui/PlatformEvents.h"
#include "engine/ui/Text.h"
#include "game/frame/SceneGame.h"
#include "game/pages/QuitPage.h"
#include "game/pages/UIManager.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace {

/// A page that keeps itself open on Back (a spin in progress, say).
class StubbornPage : public game::PageBase {
 public:
  bool OnBackKey() override {
    ++asked;
    return true;
  }
  int asked = 0;
};

/// A page with its own close button, which does more than hide the page (a pop-up queue).
class ClosablePage : public game::PageBase {
 public:
  engine::Ref<engine::Button> btn_Close;
  void Fields(engine::FieldVisitor& f) override { f("btn_Close", btn_Close); }
};

class QuitAtHome : public hometest::HomeScreen {
 protected:
  void SetUp() override {
    HomeScreen::SetUp();
    ASSERT_TRUE(BootHome(1280, 720));
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    events = std::make_unique<engine::PlatformEvents>(*engine);
    page = engine->Find("Quit page")->GetComponent<game::QuitPage>();
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    events.reset();
    HomeScreen::TearDown();
  }
  /// Escape pressed and let go, as the window delivers it; true when a button answered it
  /// (the app then does not quit on its own).
  bool Back() {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_ESCAPE;
    const bool answered = ui->HandleEvent(engine::NativeEvent{ev});
    loop->RunFrames(1);
    ev.type = SDL_KEYUP;
    ui->HandleEvent(engine::NativeEvent{ev});
    loop->RunFrames(1);
    return answered;
  }
  /// A page of the home scene, open, made as the page system makes them.
  template <class T = game::PageBase>
  T& OpenPage(const char* name, bool fullScreen) {
    game::UIManager& m = *game::UIManager::Existing();
    engine::GameObject& go = engine->CreateObject(name, &m.transform());
    T& p = go.AddComponent<T>();
    m.lstPage.emplace_back(&p);
    if (fullScreen) m.Home()->gameObject().SetActive(false);
    return p;
  }
  bool HomeShown() { return game::UIManager::Existing()->Home()->gameObject().activeSelf(); }

  std::unique_ptr<engine::PlatformEvents> events;
  game::QuitPage* page = nullptr;
};

TEST_F(QuitAtHome, BackAsksFirstAndOnlyYesQuits) {
  EXPECT_TRUE(Back()) << "the home scene answers Back itself: the app must not quit at once";
  EXPECT_TRUE(page->IsAsking());
  EXPECT_FALSE(events->quitRequested());
  engine::GameObject* question = engine->Find("Question");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetComponent<engine::Text>()->text, "Quit the game?");
  ASSERT_TRUE(WaitClickable("btn_No")) << "the question is on top of the page";
  EXPECT_FALSE(static_cast<bool>(Click("btn_StartGame"))) << "and covers the page under it";

  EXPECT_TRUE(Back());
  EXPECT_FALSE(page->IsAsking()) << "Back again is No";
  EXPECT_FALSE(events->quitRequested());

  Back();
  ASSERT_TRUE(Click("btn_No"));
  EXPECT_FALSE(page->IsAsking());
  EXPECT_FALSE(events->quitRequested());
  ASSERT_TRUE(WaitClickable("btn_StartGame")) << "the home page answers again";

  Back();
  ASSERT_TRUE(Click("btn_Yes"));
  EXPECT_TRUE(events->quitRequested()) << "Yes ends the game as closing the window does";
}

TEST_F(QuitAtHome, TheQuestionSpeaksThePlayersLanguage) {
  ASSERT_TRUE(engine->Service<engine::Localization>().SetLanguage("GERMAN"));
  Back();
  loop->RunFrames(1);
  EXPECT_EQ(engine->Find("Question")->GetComponent<engine::Text>()->text, "Spiel beenden?");
}

TEST_F(QuitAtHome, BackClosesTheTopPageFirst) {
  game::PageBase& levels = OpenPage("Level page", true);  // full screen: hides the home page
  game::PageBase& popup = OpenPage("A pop-up", false);
  ASSERT_EQ(game::UIManager::Existing()->TopPage(), &popup);
  Back();
  EXPECT_FALSE(popup.gameObject().activeSelf()) << "the top page closes";
  EXPECT_TRUE(levels.gameObject().activeSelf());
  EXPECT_FALSE(HomeShown()) << "the full-screen page is still up";
  EXPECT_FALSE(page->IsAsking());
  Back();
  EXPECT_FALSE(levels.gameObject().activeSelf());
  EXPECT_TRUE(HomeShown()) << "closing the full-screen page brings the home page back";
  EXPECT_FALSE(page->IsAsking());
  Back();
  EXPECT_TRUE(page->IsAsking()) << "with only the home page up, Back asks";
  EXPECT_FALSE(events->quitRequested());
}

TEST_F(QuitAtHome, APageThatHandlesBackItselfStaysOpen) {
  StubbornPage& spin = OpenPage<StubbornPage>("Spin page", false);
  Back();
  EXPECT_EQ(spin.asked, 1);
  EXPECT_TRUE(spin.gameObject().activeSelf());
  EXPECT_FALSE(page->IsAsking());
}

TEST_F(QuitAtHome, BackWaitsWhileAFullScreenAdIsUp) {
  ++engine->time().holds;  // as a full-screen spot does while it shows
  Back();
  EXPECT_FALSE(page->IsAsking()) << "no question hidden under the ad";
  --engine->time().holds;
  Back();
  EXPECT_TRUE(page->IsAsking());
}

TEST_F(QuitAtHome, BackWaitsWhileTheMaskClosesOnAScene) {
  ASSERT_TRUE(Click("btn_StartGame"));
  loop->RunFrames(1);
  ASSERT_TRUE(game::SceneGame::Existing()->MaskPage()->IsBlocking()) << "the level is on its way";
  Back();
  EXPECT_FALSE(page->IsAsking()) << "no question that the scene change would take away";
}

TEST_F(QuitAtHome, BackPressesThePagesOwnCloseButton) {
  ClosablePage& shop = OpenPage<ClosablePage>("Shop page", true);
  engine::GameObject& x = engine->CreateObject("shop close", &shop.transform());
  engine::Button& close = x.AddComponent<engine::Button>();
  shop.btn_Close.Reset(&close);
  int closed = 0;
  close.onClick.Subscribe([&] {
    ++closed;
    shop.gameObject().SetActive(false);
    game::UIManager::Existing()->Home()->gameObject().SetActive(true);
  });
  Back();
  EXPECT_EQ(closed, 1) << "the page closes its own way";
  EXPECT_FALSE(shop.gameObject().activeSelf());
  EXPECT_FALSE(page->IsAsking());

  // A close button that cannot be pressed now is passed over: the page is hidden.
  shop.gameObject().SetActive(true);
  game::UIManager::Existing()->Home()->gameObject().SetActive(false);
  close.interactable = false;
  Back();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(shop.gameObject().activeSelf());
  EXPECT_TRUE(HomeShown());
}

}  // namespace
