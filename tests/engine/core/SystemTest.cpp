// Systems join the frame and leave it whichever of them and the engine goes first.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

namespace {

class CountingSystem : public engine::EngineSystem {
 public:
  explicit CountingSystem(engine::Engine& e) { e.AddSystem(this); }
  void OnFrameBegin() override { ++frames; }
  void OnFixedStepBegin(float) override { ++steps; }
  void OnDraw() override { ++draws; }
  int frames = 0, steps = 0, draws = 0;
};

TEST(Systems, JoinTheFrameAndLeaveWhenDestroyed) {
  engine::Engine e;
  auto a = std::make_unique<CountingSystem>(e);
  CountingSystem b(e);
  e.Frame(0.04);
  EXPECT_EQ(a->frames, 1);
  EXPECT_EQ(a->steps, 2);
  EXPECT_EQ(a->draws, 1);
  a.reset();  // leaves by itself: the next frame must not call it
  e.Frame(0.02);
  EXPECT_EQ(b.frames, 2);
}

TEST(Systems, MayOutliveTheirEngineAndJoinAnother) {
  auto e = std::make_unique<engine::Engine>();
  auto s = std::make_unique<CountingSystem>(*e);
  e->Frame(0.02);
  e.reset();  // the system is let go, not left pointing at a dead engine
  engine::Engine next;
  next.AddSystem(s.get());
  next.Frame(0.02);
  EXPECT_EQ(s->frames, 2);
  s.reset();  // leaves `next`, which must not call it again
  next.Frame(0.02);
}

}  // namespace
