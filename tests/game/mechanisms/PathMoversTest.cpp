// Movers that follow a path of their own: the ping-pong mover (and its turn on anything
// below it), the two-height object and the constant drift.
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/AutoMove.h"
#include "game/mechanisms/AutoMovePosition.h"
#include "game/mechanisms/MoveObject.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

// Runs shipped mover templates in a headless world and checks where they stand after a known time.
// PingPong places a mover, gives it an end object and wakes it again; the tests then advance it by
// frames and often track the extreme it reached. Drift borrows the same world but takes axis and
// switch from a table and advances by physics steps.
class PathMovers : public switchtest::MechWorld {
 protected:
  game::AutoMove& PingPong(engine::Vec2 from, engine::Vec2 to) {
    engine::GameObject& go = Make("AutoMove", from);
    auto* m = go.GetComponent<game::AutoMove>();
    m->endPoint = &Point(to, "End").transform();
    m->easeType = "Linear";
    m->Awake();  // take the new start and ease as a level would have them
    return *m;
  }
};

TEST_F(PathMovers, PingPongGoesThereAndBackForEver) {
  game::AutoMove& m = PingPong({0, 0}, {4, 0});  // 2 s a leg
  float far = 0;
  for (int i = 0; i < 400; ++i) {
    engine.Frame(0.01f);
    // The peak is kept because two legs of 2 s fill the 400 frames of 0.01 s: the mover is home
    // again, and its last position could not show that it reached x = 4.
    far = std::max(far, m.transform().position().x);
  }
  EXPECT_NEAR(far, 4.0f, 0.03f);
  EXPECT_LT(m.transform().position().x, 0.1f) << "back home after 4 s";
  Run(1.0);
  EXPECT_NEAR(m.transform().position().x, 2.0f, 0.1f) << "and out again";
}

TEST_F(PathMovers, PingPongTurnsBackWhenItComesDownOnSomething) {
  Ground(0.0f);
  auto& crate = Box({0, 0.5f}, {1, 1}, engine::RigidbodyType2D::Dynamic, "Crate");
  // The crate's top is at y = 1 and a mover flat on the ground has its centre at 0.25, so they
  // touch at about 1 + 0.25 = 1.25, inside the bounds checked below.
  game::AutoMove& m = PingPong({0, 5}, {0, 0.25f});  // would end flat on the ground
  float low = 10;
  for (int i = 0; i < 300; ++i) {
    engine.Frame(0.01f);
    low = std::min(low, m.transform().position().y);
  }
  EXPECT_GT(low, 1.2f) << "it turned back on the crate";
  EXPECT_LT(low, 1.4f) << "when it touched it";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "the crate was not pushed into the ground";
}

TEST_F(PathMovers, PingPongDoesNotTurnForWhatLandsOnItsTop) {
  game::AutoMove& m = PingPong({0, 0}, {6, 0});
  TemplateBall({0, 1.5f});  // lands on the mover
  for (int i = 0; i < 150; ++i) engine.Frame(0.01f);
  // A turn at the landing would have sent it back towards x = 0 well before this distance.
  EXPECT_GT(m.transform().position().x, 2.7f) << "still on its way out";
}

TEST_F(PathMovers, PingPongComparesWithWhereTheEndPointIsNow) {
  game::AutoMove& m = PingPong({0, 0}, {4, 0});
  Run(0.5);
  m.endPoint->SetPosition({6, 0, 0});  // moved while the mover heads for (4, 0)
  // The target is still (4, 0) while the end point stands at (6, 0), so they differ and the end
  // point is chosen; on the second call they match and the start is chosen.
  m.makePointTargetBack();
  EXPECT_EQ(m.pointTarget, (engine::Vec3{6, 0, 0})) << "not the end point's place: the end point again";
  m.makePointTargetBack();
  EXPECT_EQ(m.pointTarget, m.pointStart);
}

TEST_F(PathMovers, TheTwoHeightObjectGoesDownOneUnitAndBackInFourTenths) {
  engine::GameObject& go = Make("MoveObject", {2, 3});
  auto* m = go.GetComponent<game::MoveObject>();
  engine.Frame(0.01f);
  EXPECT_FLOAT_EQ(m->dirY, 3.0f);
  m->OnOff(true);  // as a switch target, on lowers it
  Run(0.2);
  EXPECT_GT(go.transform().position().y, 2.0f);
  Run(0.25);
  EXPECT_NEAR(go.transform().position().y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(go.transform().position().x, 2.0f);
  // Switch(true) raises the object where OnOff(true) lowered it, so the two calls take opposite
  // senses.
  m->Switch(true);
  Run(0.45);
  EXPECT_NEAR(go.transform().position().y, 3.0f, 1e-4f);
}

struct DriftCase {
  const char* name;
  bool vertical;
  bool move;
  engine::Vec2 after1s;
};

class Drift : public PathMovers, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(Drift, MovesItsSpeedAlongItsAxisEachPhysicsStep) {
  engine::GameObject& go = Make("AutoMovePosition", {0, 0});
  auto* d = go.GetComponent<game::AutoMovePosition>();
  d->speed = 1.5f;
  d->AxistY = GetParam().vertical;
  d->Move = GetParam().move;
  // 50 steps in 1 s are 0.02 s each: at speed 1.5 that is 0.03 a step, 1.5 in all.
  Steps(50);  // 1 s of physics
  EXPECT_NEAR(go.transform().position().x, GetParam().after1s.x, 1e-4f);
  EXPECT_NEAR(go.transform().position().y, GetParam().after1s.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Axes, Drift,
                         ::testing::Values(DriftCase{"Along", false, true, {1.5f, 0}},
                                           DriftCase{"Up", true, true, {0, 1.5f}},
                                           DriftCase{"Stopped", false, false, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
