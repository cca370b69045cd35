// The pause page in the shipped game: it freezes the level and every way out lets time run
// again; retry pays a heart (or rides on Free_Heart) or is refused with a notice; skip goes
// on only after a watched video; the switches store the settings; the page opens by itself
// on focus loss and from the Pause key.
#include <SDL_events.h>

#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputInternal.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ball/BallMove.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/MaskPage.h"
#include "game/frame/RootManager.h"
#include "game/pages/InGame.h"
#include "game/pages/PausePage.h"
#include "game/play/InGameManager.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextNotify.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;

// Plays the booted game through taps, keys and application events, and reads the outcome from the
// time scale, the game manager, the player data and the log. A test calls StartLevel first, since
// the page and the HUD are reached through the in-game manager, and then mostly opens the page by
// tap. The time scale is the common thread: 0 while the page is up, 1 once it is gone. This
// listener records the sound events in the order they arrive, so a test can check both their
// number and their values.
struct SoundListener : engine::Object {
  std::vector<bool> heard;
  void Hear(const game::EventStruct::ChangeSound& e) { heard.push_back(e.On); }
};

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Pause : public scenario::Scenario {
 protected:
  /// Boots, starts the first level from the home page and waits for the mask to open.
  void StartLevel() {
    // A failed ASSERT_ in here ends only this helper; the test is marked as failed but carries on
    // with its next line.
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    ASSERT_TRUE(Click("btn_StartGame"));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));
    ASSERT_NE(Page(), nullptr) << "the in-game manager holds the pause page";
    ASSERT_FALSE(Open()) << "the page starts closed";
  }
  // Goes before StartLevel, as the device has to be in place when the game boots.
  void Online() { device = std::make_shared<scenario::OnlineDevice>(); }
  // Looked up afresh on each call, because a new boot or scene brings another manager. Null
  // without a manager or when its page is of another type.
  game::PausePage* Page() {
    game::InGameManager* igm = game::InGameManager::Existing();
    return igm ? dynamic_cast<game::PausePage*>(igm->PausePage()) : nullptr;
  }
  // Needs a live in-game manager, so it is for use after StartLevel and before the trip home.
  game::InGame* Hud() { return dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame()); }
  // A missing page counts as closed, so this can also be asked when no in-game manager exists.
  bool Open() { return Page() != nullptr && Page()->gameObject().activeInHierarchy(); }
  float TimeScale() const { return engine->time().timeScale; }
  void OpenByTap() {
    ASSERT_TRUE(WaitClickable("btn_pause"));
    ASSERT_TRUE(Click("btn_pause"));
    ASSERT_TRUE(Open());
  }
  // Sends a full press, with a frame after the key goes down and another after it comes up. Only
  // the key-down must be taken by the UI; the answer to the key-up is not checked.
  void Key(SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    EXPECT_TRUE(ui->HandleEvent(engine::NativeEvent{ev})) << "a button answers the key";
    loop->RunFrames(1);
    ev.type = SDL_KEYUP;
    ui->HandleEvent(engine::NativeEvent{ev});
    loop->RunFrames(1);
  }
  engine::Vec2 BallAt() { return Manager().GetBall()->transform().position().xy(); }
  void SetAmount(ItemID id, int amount) { Data().PlayerData().GetItemStackByID(id).Amount = amount; }
};

TEST_F(Pause, OpeningFreezesTheLevelAndClosingLetsItRun) {
  StartLevel();
  loop->RunFrames(30);
  OpenByTap();
  EXPECT_EQ(TimeScale(), 0.0f);
  // Position and step count are taken after the page has opened, so any later difference is
  // movement during the pause.
  const engine::Vec2 at = BallAt();
  const auto steps = engine->time().fixedStepCount;
  game::BallMove& move = *Manager().GetBall()->GetBallMove();

  // The page covers the HUD; keys still reach its buttons, and must not move the ball.
  ui->ActionDown("Right");
  ui->ActionDown("Jump");
  // The loop keeps running frames for two seconds while the time scale is 0, which gives a stray
  // physics step the chance to show.
  loop->RunSeconds(2.0);
  EXPECT_EQ(engine->time().fixedStepCount, steps) << "no physics step while paused";
  EXPECT_EQ(BallAt().x, at.x);
  EXPECT_EQ(BallAt().y, at.y);
  EXPECT_FALSE(move.IsMoving) << "a press while paused does not start a move";
  EXPECT_FALSE(move.IsJumping);
  // Both actions are let go before the page closes, so no held button carries over into the
  // running level.
  ui->ActionUp("Right");
  ui->ActionUp("Jump");
  EXPECT_FALSE(Hud()->btn_pause->isHeld());

  ASSERT_TRUE(Click("btn_Close"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(TimeScale(), 1.0f);
  loop->RunFrames(10);
  EXPECT_GT(engine->time().fixedStepCount, steps) << "the level runs again";
}

TEST_F(Pause, TheSwitchesShowAndStoreTheSettings) {
  StartLevel();
  // A reference into the live player data: the values set here are what the page reads on opening,
  // and later changes by the switches show through it.
  game::SettingSave& s = Data().PlayerData().SettingSave;
  s.OnMusic = true;
  s.OnSound = false;
  s.OnVibration = true;
  OpenByTap();
  game::PausePage& page = *Page();
  ASSERT_TRUE(page.sld_Music && page.sld_Sound && page.sld_Vibration);
  EXPECT_TRUE(page.sld_Music->IsOn());
  EXPECT_FALSE(page.sld_Sound->IsOn()) << "the saved setting, shown at once";
  EXPECT_TRUE(page.sld_Vibration->IsOn());
  EXPECT_FLOAT_EQ(page.sld_Sound->slider->value(), 0.0f);

  SoundListener listener;
  game::EventDispatcher::AddListener(*engine, &listener, &SoundListener::Hear);
  // Moves the handle silently and then lifts the finger, so the switch decides on release by where
  // the handle stands: 0.8 turns it on, while 0.3, 0.2 and 0.1 turn it off.
  auto release = [](game::SliderSetting& sw, float at) {
    sw.slider->SetValueWithoutNotify(at);
    sw.slider->OnPointerUp({});
  };
  release(*page.sld_Sound, 0.8f);
  EXPECT_TRUE(s.OnSound);
  release(*page.sld_Music, 0.3f);
  EXPECT_FALSE(s.OnMusic);
  release(*page.sld_Vibration, 0.1f);
  EXPECT_FALSE(s.OnVibration);
  release(*page.sld_Sound, 0.2f);
  EXPECT_FALSE(s.OnSound);
  // Four releases were made, but only the two on the sound switch, on at 0.8 and off at 0.2, may
  // arrive here.
  EXPECT_EQ(listener.heard, (std::vector<bool>{true, false})) << "only the sound switch tells the listeners";
  // The listener lives on the stack, so it must be taken off the dispatcher before the test
  // returns.
  game::EventDispatcher::RemoveListener(*engine, &listener, &SoundListener::Hear);

  // A real tap in the middle of a switch lands half way: on.
  ASSERT_TRUE(Click("sld_music"));
  // The release at 0.3 had switched music off, so this value can only come from the tap.
  EXPECT_TRUE(s.OnMusic);
  EXPECT_EQ(TimeScale(), 0.0f) << "still paused";
  ASSERT_TRUE(Click("btn_Close"));
  loop->RunSeconds(1.5);
  EXPECT_NE(Stored().find("\"OnVibration\":false"), std::string::npos) << "saved with the record";
}

TEST_F(Pause, TheControlSettingsAreStoredAndTheHudFollowsAtOnce) {
  StartLevel();
  game::SettingSave& s = Data().PlayerData().SettingSave;
  ASSERT_FALSE(s.LeftHanded);
  ASSERT_EQ(s.ControlSize, 1);
  OpenByTap();
  game::PausePage& page = *Page();
  ASSERT_TRUE(page.sld_LeftHanded);
  ASSERT_EQ(page.lstBtnSize.size(), 3u);
  EXPECT_FALSE(page.sld_LeftHanded->IsOn());
  ASSERT_TRUE(page.objSizeSelect);
  EXPECT_TRUE(page.objSizeSelect->CheckActiveByIndex(1)) << "the saved size is marked";
  // Lambdas rather than stored values, since the buttons move during the test and must be measured
  // anew each time.
  auto jumpX = [&] { return Hud()->btn_Jump->transform().position().x; };
  auto moveX = [&] { return Hud()->btn_Left->transform().position().x; };
  // Fixes the right-handed order first; the same comparison must come out reversed after the
  // switch.
  ASSERT_GT(jumpX(), moveX());

  // A tap on the row's label toggles the switch, as a tap anywhere on a switch does.
  engine::GameObject* row = engine->Find("Row left-handed");
  ASSERT_NE(row, nullptr);
  engine::Vec2 px;
  engine::GameObject* label = nullptr;
  for (engine::Transform* t : row->transform().children())
    if (t->gameObject().name() == "Label") label = &t->gameObject();
  ASSERT_NE(label, nullptr);
  // Fills `px` with the screen point, which the raycast and the pointer events below then share.
  ui->TapPoint(*label, px);  // the label's centre; a label catches no tap of its own
  engine::Graphic* hit = ui->Raycast(px);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), row) << "the row takes the tap";
  // Down and up carry the same pointer id, which makes them one tap.
  ui->PointerDown(900, px);
  loop->RunFrames(1);
  ui->PointerUp(900, px);
  loop->RunFrames(2);
  EXPECT_TRUE(s.LeftHanded);
  EXPECT_TRUE(page.sld_LeftHanded->IsOn());
  EXPECT_LT(jumpX(), moveX()) << "the HUD behind the page moved its jump to the left";

  // Measured before the size changes, as the larger button is checked against it and not against a
  // fixed number.
  const float medium = Hud()->btn_Jump->GetComponent<engine::RectTransform>()->size().x;
  ASSERT_TRUE(Click("btn_Size2"));
  loop->RunFrames(1);
  EXPECT_EQ(s.ControlSize, 2);
  EXPECT_TRUE(page.objSizeSelect->CheckActiveByIndex(2));
  EXPECT_FALSE(page.objSizeSelect->CheckActiveByIndex(1));
  EXPECT_GT(Hud()->btn_Jump->GetComponent<engine::RectTransform>()->size().x, medium);
  EXPECT_EQ(TimeScale(), 0.0f) << "still paused";
  ASSERT_TRUE(Click("btn_Close"));
  loop->RunSeconds(1.5);
  // Matches the two fields side by side, so it also depends on the order in which the record
  // writes them.
  EXPECT_NE(Stored().find(R"("LeftHanded":true,"ControlSize":2)"), std::string::npos) << Stored();
}

TEST_F(Pause, HomeClosesThePageFirstAndAsksForTheInterstitial) {
  Online();
  StartLevel();
  OpenByTap();
  // Capturing starts right before the tap, so requests logged during boot or level start are not
  // counted.
  engine::LogCapture log;
  ASSERT_TRUE(Click("btn_Home"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(TimeScale(), 1.0f) << "time runs before the trip home";
  EXPECT_EQ(Count(log.Text(), "LOADED ADS"), 1) << "one interstitial request";
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  EXPECT_EQ(Manager().HomeType, game::TypeHome::Home) << "the plain home page, no result";
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(Pause, RetryPaysAHeartOrRidesOnFreeHeartOrIsRefused) {
  struct Case {
    const char* name;
    int hearts, freeHeart;
    bool retried;
    int heartsAfter;
  };
  // Hearts are spent first: with 2 hearts and a Free_Heart the stock drops to 1. Free_Heart
  // matters only at 0 hearts, where the retry goes through and the stock stays at 0.
  const Case cases[] = {{"paid", 4, 0, true, 3},
                        {"paid although Free_Heart is owned", 2, 1, true, 1},
                        {"Free_Heart", 0, 1, true, 0},
                        {"refused", 0, 0, false, 0}};
  // The shipped texts, as the app loads them, in every engine booted.
  shippedTexts = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Online();
    StartLevel();
    // One hit brings the level's own hearts down to 2, so a rebuilt level, back at kLevelHearts,
    // can be told from one that merely went on. These are separate from the Heart items set below.
    game::EventDispatcher::Dispatch(*engine,
                                    game::EventStruct::EventInGame(game::StatusInGame::GetAttack, 1));
    ASSERT_EQ(Manager().CurHeart, 2);
    SetAmount(ItemID::Heart, c.hearts);
    SetAmount(ItemID::Free_Heart, c.freeHeart);
    OpenByTap();
    // Kept only to compare addresses; a retry replaces the map, so this pointer must not be
    // followed afterwards.
    const game::Map* before = Manager().CurMap.Get();
    engine::LogCapture log;
    ASSERT_TRUE(Click("btn_Retry"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Count(log.Text(), "LOADED ADS"), 1) << "the interstitial request in every case";
    EXPECT_EQ(Amount(ItemID::Heart), c.heartsAfter);
    game::TextNotify* notice = game::TextNotify::Existing();
    ASSERT_NE(notice, nullptr);
    if (c.retried) {
      EXPECT_TRUE(WaitFor([&] { return Manager().CurMap && Manager().CurMap.Get() != before; }, 900))
          << "the level is built again";
      EXPECT_EQ(Manager().CurHeart, game::GameManager::kLevelHearts);
      EXPECT_EQ(Scene(), "InGame") << "inside the same scene";
      EXPECT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));
      loop->RunSeconds(0.5);
      EXPECT_NEAR(Hud()->bar_Active->transform().localScale().x, 1.0f, 1e-4f) << "the heart bar full again";
      EXPECT_FALSE(notice->IsShowing());
    } else {
      EXPECT_TRUE(notice->IsShowing());
      EXPECT_EQ(notice->txt_Notify->text, "You have no hearts left");
      // Time for a late rebuild to show itself before the map is compared.
      loop->RunSeconds(1.5);
      EXPECT_EQ(Manager().CurMap.Get(), before) << "the level goes on where it was";
      EXPECT_EQ(Manager().CurHeart, 2);
      EXPECT_EQ(TimeScale(), 1.0f);
    }
  }
}

TEST_F(Pause, SkipGoesOnOnlyAfterAWatchedVideo) {
  StartLevel();
  const int level = Manager().CurLevel;
  OpenByTap();
  // Offline: the video never plays, the page stays up and the level frozen.
  ASSERT_TRUE(Click("btn_Skip"));
  // Long enough for a video result to come in, had there been one; the page must still be up
  // afterwards.
  loop->RunSeconds(2.0);
  EXPECT_TRUE(Open());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Manager().CurLevel, level);
  EXPECT_EQ(Scene(), "InGame");

  // Set only after the offline attempt, which needs the real video path to come back without a
  // reward.
  game::RootManager::Instance()->isTestADS = true;  // every video counts as watched
  const int hearts = Amount(ItemID::Heart);
  ASSERT_TRUE(Click("btn_Skip"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(TimeScale(), 1.0f);
  // The level number moves on at once, while the new map is built later, hence the wait that
  // follows.
  EXPECT_EQ(Manager().CurLevel, level + 1);
  ASSERT_TRUE(WaitFor([&] { return Manager().CurMap && Manager().CurMap->LevelMap() == level + 1; }, 1500))
      << "the next level is played";
  EXPECT_EQ(Amount(ItemID::Heart), hearts) << "a skip costs no heart";
  const game::ThemeSave* theme = Data().PlayerData().GetThemeSaveByTheme(game::Theme::GrassField);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->Level, level + 1) << "the skipped level counts as won";
}

TEST_F(Pause, FocusLossMidLevelLetsGoOfTheControlsAndPauses) {
  StartLevel();
  game::InGame* hud = Hud();
  game::BallMove& move = *Manager().GetBall()->GetBallMove();
  // Two pointer ids stand for two fingers, so each button is held on its own and both must be
  // released by the focus loss.
  hud->btn_Right->Press(77);
  hud->btn_Jump->Press(78);
  loop->RunFrames(5);
  // Proves the ball was really moving; otherwise the check after the focus loss would hold for no
  // reason.
  ASSERT_TRUE(move.IsMoving);
  engine->SendApplicationFocus(false);
  EXPECT_FALSE(hud->btn_Right->isHeld());
  EXPECT_FALSE(hud->btn_Jump->isHeld());
  EXPECT_FALSE(move.IsMoving);
  EXPECT_TRUE(Open());
  EXPECT_EQ(TimeScale(), 0.0f);
  engine->SendApplicationFocus(true);
  EXPECT_TRUE(Open()) << "coming back leaves the page up";
  ASSERT_TRUE(WaitClickable("btn_Close"));
  ASSERT_TRUE(Click("btn_Close"));

  engine->SendApplicationPause(true);  // the phone's home button
  EXPECT_TRUE(Open());
  ASSERT_TRUE(WaitClickable("btn_Close"));
  ASSERT_TRUE(Click("btn_Close"));

  // A level already lost is not paused on the way home.
  for (int i = 0; i < game::GameManager::kLevelHearts; ++i)
    game::EventDispatcher::Dispatch(*engine,
                                    game::EventStruct::EventInGame(game::StatusInGame::GetAttack, 1));
  // The hits above have used up the level's hearts, but the trip home is not over yet, so focus is
  // lost between defeat and the home scene.
  engine->SendApplicationFocus(false);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  // Nothing is checked afterwards: the call only has to return with no level running.
  engine->SendApplicationFocus(false);  // at home: nothing to pause
}

TEST_F(Pause, ALevelStartedFromTheWinScreenPausesToo) {
  StartLevel();
  // Next level from the win presentation leaves HomeType at Win for the whole level.
  Manager().HomeType = game::TypeHome::Win;
  // HomeType still says Win during this level, so it cannot serve as the sign that no level is
  // being played.
  engine->SendApplicationFocus(false);
  EXPECT_TRUE(Open());
  EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(Pause, ThePauseKeyPressesThePauseButtonAndClosesThePageAgain) {
  StartLevel();
  EXPECT_EQ(Hud()->btn_pause->actionName, "Pause");
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(Open());
  EXPECT_EQ(TimeScale(), 0.0f);
  // The page now covers the HUD, so the same key has to reach the way out of the page instead of
  // opening it again.
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(Pause, ASceneLeftWhilePausedRunsAgain) {
  StartLevel();
  OpenByTap();
  // The lose timer runs on real time and takes the game home with the page still up.
  game::SceneGame::Existing()->LoadScene(game::SceneGame::TypeScene::Home, true);
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  // The page was never closed by a button here, so leaving the scene itself has to bring the time
  // scale back from 0.
  EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
