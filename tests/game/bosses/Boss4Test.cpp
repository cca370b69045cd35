// Boss 4, the laser drone: the flip to the far hover point, the laser sweep of 3 units across
// where the ball was, the dive onto the ball's read position, the stun there (its only stomp
// window), the rise; a stomp resumes the cycle at the rise, the last heart ends it with
// "Dead", the coins and `EventBossDie`; the cycle stops on the player's loss and when
// disabled; the portal leaves its body kinematic.
#include <vector>

#include "engine/render/FigureRenderer.h"
#include "game/bosses/Boss4.h"
#include "game/bosses/Boss4Animation.h"
#include "game/bosses/BossAttack4.h"
#include "game/bosses/GateBoss.h"
#include "game/mechanisms/Laser.h"
#include "game/objects/CoinCS.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;
using Step = game::BossAttack4::Step;

// `Drone` fills `attack` and `ball`, which the other helpers read, so it has to come first in a
// test. A second `Drone` points both at the new pair.
class Boss4World : public bosstest::BossWorld {
 protected:
  game::Boss4& Drone(engine::Vec2 ballAt = {2.0f, 0.5f}) {
    // Starts at x 0, midway between the hover points at -6 and 6. No frame has run yet when this
    // returns, so a test can still watch the cycle begin.
    game::Boss4& b = Boss<game::Boss4>("Boss4", {0.0f, 5.5f});
    attack = b.Attack4();
    EXPECT_NE(attack, nullptr);
    Floor();
    ball = &CodeBall(ballAt);
    // Without gravity the ball stays where `Place` puts it, which keeps the aim of the sweep and
    // of the dive predictable.
    ball->gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return b;
  }
  template <class F>
  bool RunUntil(F done, double seconds) {
    // Moves in frames of 0.01 s and asks before each one, so a condition that already holds costs
    // no time. The last question after the loop catches one met by the final frame.
    for (double t = 0; t < seconds; t += 0.01) {
      if (done()) return true;
      engine.Frame(0.01);
    }
    return done();
  }
  static engine::Vec2 At(const game::Boss4& b) { return b.transform().position().xy(); }
  game::Laser* LaserOf(game::Boss4&) { return attack->laser.Get(); }
  /// Into the stun after the dive, the ball moved to `ballX` before the dive reads it.
  void ToStun(game::Boss4& boss, float ballX) {
    // An ASSERT that fails in this helper ends only the helper; the calling test carries on. The
    // steps must keep their order: dodge the sweep, offer the dive a target, then get clear of it.
    DodgeTheSweep();
    ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::Dive; }, 10.0));
    // Has to happen before the dive reads the ball, since the spot read is where the boss will
    // come down.
    Place(*ball, {ballX, 0.5f});
    ASSERT_TRUE(RunUntil([&] { return attack->diveRead(); }, 3.0));
    // With `ballX` -3 the ball waits at x 1 while the boss still dives at -3.
    Place(*ball, {ballX + 4.0f, 0.5f});  // out of the dive's way
    ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Block; }, 6.0));
    // A hit on the way would mean the ball was not clear, and would upset the counts the tests
    // take later.
    ASSERT_EQ(level->attacks, 0);
  }
  /// Out from under the coming sweep.
  void DodgeTheSweep() {
    // By LaserIn the sweep's targets are fixed, so moving the ball now no longer shifts them.
    // Moving it earlier would bring the sweep along.
    ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::LaserIn; }, 3.0));
    // Goes to the other side of the arena: from x 2, where the sweep covers 0.5 to 3.5, to x -5.
    Place(*ball, {ball->transform().position().x > 0.0f ? -5.0f : 5.0f, 0.5f});
  }
  game::BossAttack4* attack = nullptr;
  game::Ball* ball = nullptr;
};

TEST_F(Boss4World, ItFlipsToTheFarPointThenSweepsItsLaserThreeUnitsAcrossWhereTheBallWas) {
  game::Boss4& boss = Drone({2.0f, 0.5f});
  Steps(1);
  EXPECT_EQ(boss.status, Status::Attack) << "its cycle starts on its first frame";
  ASSERT_NE(LaserOf(boss), nullptr);
  EXPECT_FALSE(LaserOf(boss)->TurnOn);
  // Halfway between the hover points: to the right one.
  ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::LaserIn; }, 3.0));
  // At x 0 both hover points are 6 units away; this tie goes to the right one.
  EXPECT_NEAR(At(boss).x, 6.0f, 1e-3f);
  EXPECT_NEAR(At(boss).y, 5.5f, 1e-3f);
  // Aimed from the ball at x 2 with the boss on the right: the near side first.
  EXPECT_NEAR(attack->firstTarget().x, 3.5f, 1e-4f);
  // The targets lie 1.5 units either side of the ball: 2 + 1.5 = 3.5 first, then 2 - 1.5 = 0.5.
  EXPECT_NEAR(attack->secondTarget().x, 0.5f, 1e-4f);
  EXPECT_NEAR(attack->firstTarget().y, 5.5f, 1e-4f);
  // It leaves by the side opposite the one it came from, 6 to -6.
  EXPECT_NEAR(attack->finalTarget().x, -6.0f, 1e-4f);
  Place(*ball, {-4.0f, 0.5f});  // the sweep keeps to the old position
  // Past the first skill's clip the boss is still on its way in, and the laser must not come on
  // with the clip's end.
  Run(game::Boss4Animation::kFirstSkillSeconds + 0.02);
  EXPECT_EQ(attack->step(), Step::LaserIn);
  EXPECT_FALSE(LaserOf(boss)->TurnOn) << "off on the way in";
  ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::LaserSweep; }, 1.2));
  EXPECT_NEAR(At(boss).x, 3.5f, 0.05f);
  EXPECT_TRUE(LaserOf(boss)->TurnOn);
  // The 3 units take about a second, so half a second brings it from 3.5 to 2.0.
  Run(0.5);
  EXPECT_NEAR(At(boss).x, 2.0f, 0.1f) << "linear: halfway at half time";
  ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::LaserOut; }, 1.0));
  EXPECT_NEAR(At(boss).x, 0.5f, 0.05f);
  // The laser burns only between the two targets; the flight on to x -6 is harmless.
  EXPECT_FALSE(LaserOf(boss)->TurnOn);
  ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::LaserEnd; }, 1.2));
  EXPECT_NEAR(At(boss).x, -6.0f, 0.05f);
  EXPECT_EQ(level->attacks, 0) << "the ball had left the sweep";
}

TEST_F(Boss4World, TheSweepsTargetsTable) {
  game::Boss4& boss = Drone();
  struct Case {
    float ballX, bossX, first, second, end;
  };
  // The end nearer the boss comes first. Ball at -3 with the boss at 6 gives -1.5, then -4.5, and
  // an exit at -6. With both at x 0 the left end comes first and the exit is at 6.
  const Case cases[] = {{2.0f, 6.0f, 3.5f, 0.5f, -6.0f},
                        {2.0f, -6.0f, 0.5f, 3.5f, 6.0f},
                        {0.0f, 0.0f, -1.5f, 1.5f, 6.0f},
                        {-3.0f, 6.0f, -1.5f, -4.5f, -6.0f}};
  for (const Case& c : cases) {
    // Called directly, so only the choice of targets is tested and no flight has to be waited for.
    attack->DoAttackBall1({c.ballX, 0.5f, 0.0f}, {c.bossX, 5.5f, 0.0f});
    EXPECT_NEAR(attack->firstTarget().x, c.first, 1e-4f) << c.ballX << " " << c.bossX;
    EXPECT_NEAR(attack->secondTarget().x, c.second, 1e-4f) << c.ballX << " " << c.bossX;
    EXPECT_NEAR(attack->finalTarget().x, c.end, 1e-4f) << c.ballX << " " << c.bossX;
  }
  (void)boss;
}

TEST_F(Boss4World, ItDivesOntoTheBallsReadPositionAndIsStunnedThereWithinReach) {
  game::Boss4& boss = Drone();
  DodgeTheSweep();
  ASSERT_TRUE(RunUntil([&] { return attack->step() == Step::Dive; }, 10.0));
  EXPECT_EQ(level->attacks, 0);
  // The ball stands here just long enough to be read. The later move to x 4 tells a dive at the
  // read spot from one that follows the ball.
  Place(*ball, {-3.0f, 0.5f});
  Run(game::BossAttack4::kDiveReadSeconds + 0.02);
  ASSERT_TRUE(attack->diveRead());
  EXPECT_NEAR(attack->diveTarget().x, -3.0f, 1e-3f);
  Place(*ball, {4.0f, 0.5f});  // moved away in the second before the dive: missed
  const engine::Vec2 before = At(boss);
  // Stops just short of the delay's end, when the boss must not yet have moved sideways.
  Run(game::BossAttack4::kDiveDelaySeconds - 0.05);
  EXPECT_NEAR(At(boss).x, before.x, 1e-3f) << "a second's pause first";
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Block; }, 2.0));
  // It lands at x -3, where the ball was read, and not at 4, where the ball is now.
  EXPECT_NEAR(At(boss).x, -3.0f, 0.02f);
  EXPECT_NEAR(At(boss).y, 0.5f + game::BossAttack4::kDiveLift, 0.02f);
  EXPECT_LT(At(boss).y + 0.7f + 0.5f, 3.0f) << "its top within the ball's jump";
  EXPECT_EQ(sound->Count("boss4_shock"), 1);
  EXPECT_EQ(sound->Count("boss4_land"), 1) << "the dive strikes";
  EXPECT_EQ(events->shakes, 1);
  auto* fig = boss.gameObject().GetComponentInChildren<engine::FigureRenderer>();
  EXPECT_EQ(fig->current(0)->name(), "Shock");
  EXPECT_EQ(level->attacks, 0);
  // With no stomp the stun runs out by itself, and the cycle goes on with the rise just as it does
  // after a hit.
  Run(attack->TimeBlock() + 0.05);
  EXPECT_EQ(boss.status, Status::Attack) << "up again";
  EXPECT_EQ(attack->step(), Step::Rise);
}

TEST_F(Boss4World, AStompInTheStunCostsAHeartAndTheCycleGoesOnWithTheRise) {
  game::Boss4& boss = Drone();
  ToStun(boss, -3.0f);
  // `ToStun` left the ball 4 units to the side, so it is put above the boss for the contact to
  // count as a stomp.
  Place(*ball, At(boss) + engine::Vec2{0.0f, 1.4f});
  boss.CollisionBall(*ball);
  EXPECT_EQ(boss.curHeart, 2);
  EXPECT_EQ(boss.status, Status::Hit);
  EXPECT_FALSE(attack->Running()) << "stopped by the hit";
  EXPECT_EQ(events->changes, 1);
  // The cycle stays stopped while the hit plays and must be running again within a second.
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Attack; }, 1.0));
  EXPECT_TRUE(attack->Running());
  EXPECT_EQ(attack->step(), Step::Rise);
  // Outside the stun a stomp costs nobody anything; a side contact hurts the ball.
  const int hits = level->attacks;
  Place(*ball, At(boss) + engine::Vec2{0.0f, 1.4f});
  boss.CollisionBall(*ball);
  EXPECT_EQ(boss.curHeart, 2);
  Run(0.3);
  // The boss has moved during the wait, so its position is read again. The ball is put level with
  // it, which makes this a side contact.
  Place(*ball, At(boss) + engine::Vec2{2.0f, 0.0f});
  boss.CollisionBall(*ball);
  EXPECT_EQ(level->attacks - hits, 1);
}

TEST_F(Boss4World, TheLastHeartPlaysDeadRainsCoinsAndSendsTheBossDieEvent) {
  game::Boss4& boss = Drone();
  // One heart left makes the first stomp the fatal one.
  boss.curHeart = 1;
  ToStun(boss, 0.0f);
  Place(*ball, At(boss) + engine::Vec2{0.0f, 1.4f});
  boss.CollisionBall(*ball);
  EXPECT_EQ(boss.status, Status::Die);
  EXPECT_FALSE(attack->Running());
  auto* fig = boss.gameObject().GetComponentInChildren<engine::FigureRenderer>();
  EXPECT_EQ(fig->current(0)->name(), "Dead");
  EXPECT_EQ(sound->Count("boss4_die"), 1);
  Run(1.4);
  // The boss is already switched off here, 1.4 s after the stomp, while its coins are in the
  // scene.
  EXPECT_FALSE(boss.gameObject().activeSelf());
  std::vector<game::CoinCS*> coins;
  engine.FindObjectsOfType(coins, true);
  EXPECT_EQ(coins.size(), 15u);
  // The event is checked 3.6 s after the stomp, so it must arrive even though the boss has been
  // switched off by then.
  Run(2.2);
  EXPECT_EQ(events->deaths, 1);
}

TEST_F(Boss4World, TheCycleStopsOnThePlayersLossAndWhenDisabled) {
  // Both ways of stopping share the checks: first the loss, shown by the Happy status, then the
  // object being disabled.
  for (const bool loss : {true, false}) {
    game::Boss4& boss = Drone();
    Run(0.5);
    ASSERT_TRUE(attack->Running());
    if (loss)
      boss.status = Status::Happy;
    else
      boss.gameObject().SetActive(false);
    // One step lets the cycle notice. The position is taken after it, so movement within that step
    // doesn't count.
    Steps(1);
    EXPECT_FALSE(attack->Running()) << loss;
    const engine::Vec2 at = At(boss);
    // Long enough for a live cycle to have flown to its hover point, so a boss that stays put
    // really has stopped.
    Run(3.0);
    EXPECT_NEAR(At(boss).x, at.x, 1e-4f) << loss << ": nothing moves it";
    EXPECT_FALSE(LaserOf(boss)->TurnOn);
    engine.Destroy(&boss.gameObject());
    RemoveBall(*ball);
    Steps(1);
  }
}

TEST_F(Boss4World, ThePortalLeavesItsBodyKinematic) {
  game::Boss4& boss = Drone();
  auto r = engine::Templates::Instantiate(engine, "templates/bosses/GateBoss.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  auto* gate = r.root->GetComponent<game::GateBoss>();
  ASSERT_NE(gate, nullptr);
  gate->Show(boss);
  // Waits out the portal's display time and 2 s more, so whatever the portal does to the body at
  // its end has been done.
  Run(gate->timeDisPlay + 2.0);
  EXPECT_EQ(boss.rg2D->bodyType(), engine::RigidbodyType2D::Kinematic);
  // It hovers at 5.5; a body left dynamic would fall, and this catches that even if the type were
  // set back later.
  EXPECT_GT(At(boss).y, 4.0f) << "it does not drop";
}

}  // namespace
