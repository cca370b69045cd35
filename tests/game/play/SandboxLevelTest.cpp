// The sandbox levels of the switches and the movers: each is won by its replay the same way
// every run, and the heaviest one retried twenty times while the ball rides and leaves its
// carriers leaves the world as it was, with one ball.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DataPath.h"
#include "engine/tween/Tweens.h"
#include "game/ball/BallMove.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

class SandboxReplay : public playtest::PlayWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(SandboxReplay, WinsTheSameWayEveryRun) {
  const std::filesystem::path file =
      engine::DataRoot() / "levels/sandbox" / (std::string(GetParam()) + ".replay");
  const game::LevelRunResult first = game::RunReplayFile(file.string());
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.outcome, engine::ReplayOutcome::Won);
  const game::LevelRunResult second = game::RunReplayFile(file.string());
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.ballPosition.x, first.ballPosition.x) << "bit for bit";
  EXPECT_EQ(second.ballPosition.y, first.ballPosition.y);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxReplay, ::testing::Values("switches", "movers"),
                         [](const auto& info) { return std::string(info.param); });

class SandboxRetry : public playtest::PlayWorld {
 protected:
  game::GameManager& Start() {
    game::GameManager& gm = Play("levels/sandbox/movers.tmj");
    manager = &gm;
    return gm;
  }
  /// Builds the level again inside a frame, where the game's mask does it.
  void Retry() {
    game::Map* old = manager->CurMap.Get();
    engine::Tweens::DelayedCall(
        session->engine(), 0.0f, [this] { manager->LoadLevel({}); }, true);
    Steps(1);
    ASSERT_NE(manager->CurMap.Get(), old) << manager->LastLoadError();
  }
  engine::Transform* Child(const char* name) {
    for (engine::Transform* c : manager->CurMap->transform().children())
      if (c->gameObject().name() == name) return c;
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  /// Puts the ball on a carrier, lets it ride a second, then jumps it off.
  void RideAndLeave(const char* carrier) {
    engine::Transform* c = Child(carrier);
    if (c == nullptr) return;
    game::Ball& ball = TheBall();
    ball.GetComponent<engine::Rigidbody2D>()->SetPosition(c->position().xy() + engine::Vec2{0, 0.8f});
    Seconds(1.0f);
    EXPECT_TRUE(ball.transform().IsChildOf(*c)) << carrier << " carries the ball";
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 12});  // off it, up
    Seconds(0.3f);
    EXPECT_EQ(ball.transform().parent(), &manager->CurMap->transform())
        << carrier << " put it down in the level";
  }
  std::size_t Balls() {
    std::vector<game::Ball*> balls;
    session->engine().FindObjectsOfType(balls);
    return balls.size();
  }
  game::GameManager* manager = nullptr;
};

TEST_F(SandboxRetry, TwentyRetriesOfTheMoversLevelLeaveTheSameWorldWithOneBall) {
  Start();
  ASSERT_TRUE(session->ok());
  Retry();
  Seconds(0.5f);
  const std::size_t objects = session->engine().ObjectCount();
  for (int retry = 1; retry <= 20; ++retry) {
    SCOPED_TRACE("retry " + std::to_string(retry));
    RideAndLeave("Shuttle");
    RideAndLeave("Carrier");
    Retry();
    Seconds(0.5f);
    EXPECT_EQ(Balls(), 1u);
    ASSERT_EQ(session->engine().ObjectCount(), objects);
  }
}

}  // namespace
