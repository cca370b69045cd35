// LevelSession's set-up hook: drawing and interface systems join the session's engine before
// its scene and level exist, and see every frame from then on.
#include <gtest/gtest.h>

#include "tests/game/play/PlayTestSupport.h"

namespace {

// Counts the draw calls the engine passes to it. The test hands the engine its address and keeps
// the object itself, so the count can still be read once the session is gone.
class FrameCounter final : public engine::EngineSystem {
 public:
  void OnDraw() override { ++draws; }
  int draws = 0;
};

class LevelSessionSetUp : public playtest::PlayWorld {};

TEST_F(LevelSessionSetUp, HookRunsOnceOnTheNewEngineBeforeTheScene) {
  int calls = 0;
  engine::Engine* seen = nullptr;
  // Starts at 1 so that the 0 expected later can only have been written by the hook.
  std::size_t objectsThen = 1;
  FrameCounter counter;
  session = std::make_unique<game::LevelSession>("levels/grassfield/05.tmj", [&](engine::Engine& e) {
    ++calls;
    seen = &e;
    objectsThen = e.ObjectCount();
    e.AddSystem(&counter);
  });
  ASSERT_TRUE(session->ok()) << session->error();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, &session->engine());
  EXPECT_EQ(objectsThen, 0u) << "nothing of the scene or the level is built yet";
  // Building the session may draw more than one frame, so the count so far becomes the baseline
  // and the three steps must add exactly three.
  const int afterBuild = counter.draws;
  EXPECT_GE(afterBuild, 1) << "the system saw the frame that loaded the scene";
  Steps(3);
  EXPECT_EQ(counter.draws, afterBuild + 3);
  // The counter is local to this test while the session belongs to the fixture, so the session is
  // ended while the counter still exists.
  session.reset();
  EXPECT_EQ(counter.draws, afterBuild + 3);
}

TEST_F(LevelSessionSetUp, WithoutAHookTheLevelPlaysAsBefore) {
  game::GameManager& gm = Play("levels/grassfield/05.tmj");
  ASSERT_NE(gm.GetBall(), nullptr);
  EXPECT_EQ(session->Outcome(), engine::ReplayOutcome::Playing);
}

}  // namespace
