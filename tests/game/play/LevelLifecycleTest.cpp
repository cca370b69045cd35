// The level lifecycle: the heart a start costs, hits and the loss, the revive above the
// checkpoint, and the set-up of a loaded level.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraFollow.h"
#include "engine/ui/Text.h"
#include "game/ball/BallMove.h"
#include "game/data/DataManager.h"
#include "game/frame/SceneGame.h"
#include "game/objects/GateCS.h"
#include "game/play/InGameManager.h"
#include "game/ui/TextNotify.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using game::Ball;
using game::GameManager;
using game::ItemID;

// Checks the rules GameManager keeps from the start of a level to its end, on a small play world
// instead of the full game. The parameterized test builds only the components a start needs and
// runs one StartCase row at a time. The Lifecycle tests begin with Play, which gives a level
// already set up, then call the manager directly or dispatch in-game events and read hearts, ball
// status, current level and saved progress. Several tests change that state in steps, so the order
// of their blocks matters.
struct StartCase {
  const char* name;
  int hearts;
  int freeHeart;
  bool isNext;
  int heartsAfter;
  bool loads;
};

class StartGame : public playtest::PlayWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartGame, ChargesAHeartOrRefusesWithTheNotice) {
  const StartCase c = GetParam();
  game::DataManager& dm = Launch();
  // The scene's loader is a stub that only reports success, so a start can switch to InGame
  // without building a level.
  engine->scenes().Register(2, "InGame", [](engine::Engine&) { return true; });
  auto& boot = engine->CreateObject("Boot");
  auto& gm = boot.AddComponent<GameManager>();
  auto& sg = boot.AddComponent<game::SceneGame>();
  auto& notifyGo = engine->CreateObject("Notify");
  auto& text = notifyGo.AddComponent<engine::Text>();
  auto& notify = notifyGo.AddComponent<game::TextNotify>();
  notify.txt_Notify = &text;
  engine->Frame(0.02);
  // The amounts are written after the launch and the first frame, so the row's values are the ones
  // StartGame reads.
  dm.PlayerData().GetItemStackByID(ItemID::Heart).Amount = c.hearts;
  dm.PlayerData().GetItemStackByID(ItemID::Free_Heart).Amount = c.freeHeart;
  // A level other than 0 shows that the logged event carries CurLevel: 7 gives LEVEL_PLAY_7.
  gm.CurLevel = 7;

  gm.StartGame(c.isNext);

  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Heart).Amount, c.heartsAfter);
  EXPECT_EQ(sg.CurScene() == game::SceneGame::TypeScene::InGame, c.loads);
  // Both sides are booleans: the notice must appear exactly when the scene does not load, so a
  // silent refusal fails as well as a notice on a successful start.
  EXPECT_EQ(text.text == "Dont Enough Heart", !c.loads);
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events.back(), "LEVEL_PLAY_7") << "logged in every case";
}

// An ordinary heart is spent first even when a free one is owned, so 2 becomes 1. The free heart
// matters only at 0, where it lets the start through and the count stays 0 instead of going to -1.
// With isNext set, neither is needed.
INSTANTIATE_TEST_SUITE_P(Cases, StartGame,
                         ::testing::Values(StartCase{"PaysOne", 3, 0, false, 2, true},
                                           StartCase{"OwnerOfFreeHeartStillPays", 2, 1, false, 1, true},
                                           StartCase{"NoneAndNoFreeHeartIsRefused", 0, 0, false, 0, false},
                                           StartCase{"NoneButFreeHeartGoesOn", 0, 1, false, 0, true},
                                           StartCase{"NextLevelIsFree", 0, 0, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Lifecycle : public playtest::PlayWorld {};

TEST_F(Lifecycle, LoadedLevelIsSetUp) {
  GameManager& gm = Play();
  ASSERT_NE(gm.CurMap.Get(), nullptr);
  EXPECT_EQ(gm.CurHeart, 3);
  EXPECT_EQ(gm.CoinInGame, 0);
  Ball& ball = TheBall();
  EXPECT_EQ(gm.CheckPoint.x, ball.transform().position().x) << "the start is the first checkpoint";
  EXPECT_GT(ball.GetBallMove()->CurVelocity().y, 1.0f) << "every level starts with a hop";
  engine::CameraFollow* cam = gm.Cam();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->targets.size(), 1u);
  EXPECT_EQ(cam->targets[0].target.Get(), &ball.transform());
  EXPECT_TRUE(cam->useRightBoundary);
  EXPECT_FLOAT_EQ(cam->rightBoundary, gm.CurMap->RightBoundary());
  EXPECT_GT(gm.CurMap->RightBoundary(), 30.0f) << "the map's right edge";
  EXPECT_TRUE(cam->useLeftBoundary);
  ASSERT_TRUE(gm.CurMap->LeftBoundary().has_value());
  EXPECT_FLOAT_EQ(cam->leftBoundary, *gm.CurMap->LeftBoundary()) << "the view stops at the left wall";
  auto* gate = dynamic_cast<game::GateCS*>(gm.Gate());
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->gameObject().activeSelf()) << "no boss: the gate shows";
  EXPECT_EQ(&gm.CurMap->transform().parent()->gameObject(), &game::InGameManager::Existing()->gameObject());
}

// The hits are dispatched back to back with no time between them, so the Protect status left by
// hit 1 does not stop hit 2 from costing a heart. CurHeart runs 2, 1, 0, -1: the fourth hit still
// lowers the count, but the ball stays in Die and the loss is not announced again.
TEST_F(Lifecycle, ThreeHitsLoseAndPlayerLoserIsDispatchedOnce) {
  GameManager& gm = Play();
  struct Counter : engine::Object {
    int n = 0;
    void On(const game::EventStruct::PlayerLoser&) { ++n; }
  } losers;
  game::EventDispatcher::AddListener(session->engine(), &losers, &Counter::On);
  Seconds(0.5f);
  Ball& ball = TheBall();
  for (int hit = 1; hit <= 4; ++hit) {
    game::EventDispatcher::Dispatch(session->engine(),
                                    game::EventStruct::EventInGame(GameManager::StatusInGame::GetAttack, 1));
    EXPECT_EQ(gm.CurHeart, 3 - hit);
    if (hit < 3) {
      EXPECT_EQ(ball.status, Ball::BallStatus::Protect) << "hit " << hit;
      EXPECT_EQ(gm.HomeType, game::TypeHome::Home);
    } else {
      EXPECT_EQ(ball.status, Ball::BallStatus::Die) << "hit " << hit;
      EXPECT_EQ(gm.HomeType, game::TypeHome::Lose);
    }
  }
  EXPECT_EQ(losers.n, 1) << "a hit after the loss ends nothing twice";
  // The counter is a local object, so it is taken off the dispatcher before it goes out of scope.
  game::EventDispatcher::RemoveListener(session->engine(), &losers, &Counter::On);
}

TEST_F(Lifecycle, FallRevivesTwoUnitsAboveTheCheckpointUntilTheLastHeart) {
  GameManager& gm = Play();
  Seconds(1.0f);
  Ball& ball = TheBall();
  gm.CheckPoint = {24.0f, 3.0f, 0.0f};
  // The ball is given a falling speed first, so that the zero velocity checked after the revive
  // proves a reset.
  ball.GetBallMove()->Rigi2D()->SetVelocity({0.0f, -9.0f});
  int relifes = 0;
  struct Counter : engine::Object {
    explicit Counter(int* count) : n(count) {}
    int* n;
    void On(const game::EventStruct::ReLife&) { ++*n; }
  } counter{&relifes};
  game::EventDispatcher::AddListener(session->engine(), &counter, &Counter::On);
  gm.ComeBackCheckPoint();
  // Listening stops here so that the count covers the direct call alone and not the revive after
  // the real fall below.
  game::EventDispatcher::RemoveListener(session->engine(), &counter, &Counter::On);
  EXPECT_EQ(relifes, 1);
  EXPECT_FLOAT_EQ(ball.transform().position().x, 24.0f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 5.0f);
  EXPECT_EQ(ball.GetBallMove()->CurVelocity().y, 0.0f) << "revived at rest, not with the fall's speed";

  // A real fall: into the zone under the level, 2 s later one heart less and back up.
  ball.transform().SetPosition({10.0f, -1.5f, 0.0f});
  // The half second beyond the delay leaves time for the revive. By then the ball may have dropped
  // again from y = 5, so the height is only checked to be above the checkpoint's 3, while x near
  // 24 instead of 10 shows that it was moved.
  Seconds(2.5f);
  EXPECT_EQ(gm.CurHeart, 2);
  EXPECT_NEAR(ball.transform().position().x, 24.0f, 0.5f);
  EXPECT_GT(ball.transform().position().y, 3.0f);

  gm.CurHeart = 0;
  gm.ComeBackCheckPoint();
  EXPECT_NEAR(ball.transform().position().x, 24.0f, 0.5f) << "no hearts: not revived (nor moved)";
  // The ball already stands near x = 24, so a revive at the old checkpoint would go unnoticed.
  // With the checkpoint at 5, staying near 24 proves that nothing moved it.
  gm.CheckPoint = {5.0f, 3.0f, 0.0f};
  gm.ComeBackCheckPoint();
  EXPECT_NEAR(ball.transform().position().x, 24.0f, 0.5f);
}

}  // namespace

namespace {

TEST_F(Lifecycle, TheMaskClosesAroundTheBallWhileAMapIsLoaded) {
  GameManager& gm = Play();
  // The value 7, 7 is a marker: it must be overwritten whenever MaskTarget returns true and left
  // untouched when it returns false.
  engine::Vec2 at{7.0f, 7.0f};
  ASSERT_TRUE(gm.MaskTarget(at));
  EXPECT_EQ(at, TheBall().transform().position().xy());
  gm.CurMap->SetBall(nullptr);
  ASSERT_TRUE(gm.MaskTarget(at)) << "a map on screen is a target, with its ball or not";
  EXPECT_EQ(at, (engine::Vec2{0.0f, 0.0f})) << "no ball: the world origin";
  gm.ClearMap();
  at = {7.0f, 7.0f};
  EXPECT_FALSE(gm.MaskTarget(at)) << "no map: no target";
  EXPECT_EQ(at, (engine::Vec2{7.0f, 7.0f}));
}

TEST_F(Lifecycle, SkipRecordsTheWinAndGoesOnWithoutAHeart) {
  GameManager& gm = Play();
  game::DataManager* dm = game::DataManager::Existing();
  const int hearts = dm->PlayerData().GetItemStackByID(ItemID::Heart).Amount;
  ASSERT_EQ(dm->PlayerData().GetThemeSaveByTheme(game::Theme::GrassField)->Level, 0);
  // The skip moves CurLevel from 0 to 1 before the start is logged, which is why the last event
  // names level 1.
  gm.SkipLevel();
  EXPECT_EQ(gm.CurLevel, 1);
  EXPECT_EQ(dm->PlayerData().GetThemeSaveByTheme(game::Theme::GrassField)->Level, 1)
      << "level 0 recorded as won";
  EXPECT_EQ(dm->PlayerData().GetItemStackByID(ItemID::Heart).Amount, hearts);
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events.back(), "LEVEL_PLAY_1");
}

TEST_F(Lifecycle, TheWinMovesOnToTheNextLevelAndTheReplayGoesBack) {
  GameManager& gm = Play();
  const int n = gm.LevelCount();
  ASSERT_GT(n, 1);
  struct Case {
    int won, next;
    bool hasNext;
  };
  // With n = 6 the rows are 0 to 1, 4 to 5 and 5 to 5. In the last row CurLevel does not move, so
  // the level won cannot be found by subtracting one: that would replay 4 instead of 5. WonLevel
  // has to remember it separately.
  for (const Case c : {Case{0, 1, true}, Case{n - 2, n - 1, true}, Case{n - 1, n - 1, false}}) {
    SCOPED_TRACE(c.won);
    gm.CurLevel = c.won;
    gm.MoveToNextLevel();
    EXPECT_EQ(gm.CurLevel, c.next);
    EXPECT_EQ(gm.WonLevel(), c.won);
    EXPECT_EQ(gm.HasNextLevel(), c.hasNext) << "the last level of the theme has none";
    gm.ReplayWonLevel();
    EXPECT_EQ(gm.CurLevel, c.won) << "the replay starts the level won, not the one before it";
  }
  // The table leaves CurLevel on the last level, where a win has nowhere to go, so it is put back
  // to 0 before the real win is played through WinGame.
  gm.CurLevel = 0;
  Seconds(0.5f);
  gm.WinGame();
  EXPECT_EQ(gm.HomeType, game::TypeHome::Win);
  EXPECT_EQ(gm.CurLevel, 1) << "the game manager moves on at the win, before the home page shows";
  EXPECT_EQ(gm.WonLevel(), 0);
}

}  // namespace
