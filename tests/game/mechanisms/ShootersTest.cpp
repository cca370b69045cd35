// Shooters on the ball's headless world: bullets to a point and along a direction, what
// breaks them and what they hurt, the gun's cycle, and the laser's beam by what it meets.
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/mechanisms/BulletCS.h"
#include "game/mechanisms/GunCS.h"
#include "game/mechanisms/Laser.h"
#include "tests/game/mechanisms/MechanismsTestSupport.h"

namespace {

using mechtest::MechWorld;
using mechtest::Status;
using Body = engine::RigidbodyType2D;

game::BulletCS& BulletOf(engine::GameObject& go) { return *go.GetComponent<game::BulletCS>(); }

TEST_F(MechWorld, ABulletAimedSixUnitsAwayAtSpeedThreeBreaksAfterOneHundredSteps) {
  for (const bool figure : {true, false}) {
    SCOPED_TRACE(figure ? "with its figure" : "without a figure");
    auto& go = Make("Bullet", {0, 10});
    game::BulletCS& bullet = BulletOf(go);
    if (!figure) bullet.anim.Reset();
    bullet.speed = 3;
    bullet.FireTarget({6, 10, 0});
    engine::Ref<engine::GameObject> alive = &go;
    float x = 0;  // where it was last seen
    const int steps = StepsUntil(
        [&] {
          if (!alive) return true;
          x = alive->transform().position().x;
          return bullet.IsBroken();
        },
        200);
    EXPECT_EQ(steps, 100) << "2 s at 50 steps a second";
    // Seen at its target as it broke (without a figure it is gone by then: seen a step before).
    EXPECT_NEAR(x, 6.0f, figure ? 1e-3f : 3.0f * 0.02f + 1e-3f) << "it broke where it was sent";
    Steps(1);
    if (figure) {
      EXPECT_TRUE(alive) << "the break plays first";
      Steps(static_cast<int>(game::BulletCS::kBreakSeconds / 0.02f) + 1);
    }
    EXPECT_FALSE(alive) << "destroyed, not left lying inactive";
  }
}

struct HitCase {
  const char* name;
  bool ball;  // the bullet meets the ball, else a wall
  Status status;
  int hearts;  // hearts lost
};

// A bullet breaks on the first thing it meets and hurts only the ball (once, one sound,
// one destroy, though the ball's hook and the bullet's own both report the contact).
TEST_F(MechWorld, ABulletBreaksOnWhatItMeetsAndHurtsOnlyTheBallOnce) {
  const HitCase cases[] = {{"a wall", false, Status::Active, 0},
                           {"the ball", true, Status::Active, 1},
                           {"a protected ball", true, Status::Protect, 0}};
  Ground();
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    sound->Clear();
    level->attacks = 0;
    game::Ball* ball = nullptr;
    engine::GameObject* wall = nullptr;
    if (c.ball) {
      ball = &TemplateBall({3, 0.5f});
      Steps(1);
      ball->status = c.status;
    } else {
      wall = &Box({3, 1}, {0.5f, 2}, Body::Static, "Wall");
    }
    auto& go = Make("Bullet", {0, 0.5f});
    BulletOf(go).anim.Reset();
    BulletOf(go).FireTarget({8, 0.5f, 0});
    engine::Ref<engine::GameObject> alive = &go;
    const std::size_t before = engine.ObjectCount();
    const int steps = StepsUntil([&] { return !alive; }, 100);
    EXPECT_LT(steps, 40) << "broke on the way, before its target";
    EXPECT_EQ(engine.ObjectCount(), before - 1) << "one object destroyed";
    EXPECT_EQ(level->attacks, c.hearts);
    EXPECT_EQ(sound->Count("bullet_hit"), c.ball ? 1 : 0);
    if (ball) RemoveBall(*ball);
    if (wall) engine.Destroy(wall);
    Steps(1);
  }
}

TEST_F(MechWorld, ABulletSentAlongADirectionFacesItAndBreaksAfterItsLifetime) {
  for (const engine::Vec2 d : {engine::Vec2{0, 2}, engine::Vec2{1, 0}, engine::Vec2{-1, -1}}) {
    auto& go = Make("Bullet", {0, 20});
    game::BulletCS& bullet = BulletOf(go);
    bullet.speed = 4;
    bullet.timeDestroy = 1.0f;
    bullet.anim.Reset();
    bullet.FireDirection(d);
    EXPECT_NEAR(go.transform().up().x, d.Normalized().x, 1e-4f);
    EXPECT_NEAR(go.transform().up().y, d.Normalized().y, 1e-4f);
    engine::Ref<engine::GameObject> alive = &go;
    Steps(25);
    // d is not normalised: the speed times d.
    const engine::Vec2 travelled = go.transform().position().xy() - engine::Vec2{0, 20};
    EXPECT_NEAR(travelled.x, d.x * 4 * 0.5f, 0.1f);
    EXPECT_NEAR(travelled.y, d.y * 4 * 0.5f, 0.1f);
    const int more = StepsUntil([&] { return !alive; }, 100);
    EXPECT_NEAR(25 + more, 50, 1) << "1 s of life";
  }
}

// Bullets are on the Bullet layer, which does not meet the Enemy layer of guns and bosses.
TEST_F(MechWorld, ABulletLeavesItsShooterButBreaksOnAnythingElseItStartsIn) {
  for (const char* layer : {"Enemy", "Default"}) {
    SCOPED_TRACE(layer);
    auto& shooter = Box({0, 30}, {2, 2}, Body::Static, "Shooter");
    shooter.SetLayer(engine::LayerSettings::Current().Find(layer));
    auto& go = Make("Bullet", {0.5f, 30});
    BulletOf(go).anim.Reset();
    BulletOf(go).FireTarget({6, 30, 0});
    engine::Ref<engine::GameObject> alive = &go;
    Steps(10);
    EXPECT_EQ(static_cast<bool>(alive), std::string(layer) == "Enemy");
    engine.Destroy(&shooter);
    if (alive) engine.Destroy(alive.Get());
    Steps(1);
  }
}

TEST_F(MechWorld, AGunFiresAtTheEndOfItsClipThenEveryTurnUntilDisabled) {
  auto& gunGo = Make("Gun", {0, 40});
  game::GunCS& gun = *gunGo.GetComponent<game::GunCS>();
  gun.fireTarget = &Point({12, 40.53f});
  gun.timeNextTurn = 1.0f;
  const float clip = 0.35f;  // the figure's Fire clip
  std::vector<double> shots;
  int seen = 0;
  for (int s = 0; s < 200; ++s) {  // 4 s
    Steps(1);
    if (gun.ShotCount() > seen) {
      seen = gun.ShotCount();
      shots.push_back(Now());
      ASSERT_TRUE(gun.bullet);
      const engine::Vec2 at = gun.bullet->transform().position().xy();
      EXPECT_NEAR(at.x, gun.firePoint->position().x, 0.2f) << "made at the fire point";
      EXPECT_NEAR(at.y, gun.firePoint->position().y, 0.05f);
    }
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], clip, 0.05);
  EXPECT_NEAR(shots[1] - shots[0], 1.0 + clip, 0.05);
  EXPECT_NEAR(shots[2] - shots[1], 1.0 + clip, 0.05);
  EXPECT_EQ(sound->Count("gun_fire"), 2) << "the gun's sound before each later shot";
  gun.SetEnabled(false);
  gun.SetEnabled(true);
  Steps(150);
  EXPECT_EQ(gun.ShotCount(), 3) << "a disabled gun drops its shot and does not start again";
}

TEST_F(MechWorld, AHundredShotsLeaveTheObjectCountAsItWas) {
  auto& gunGo = Make("Gun", {0, 60});
  game::GunCS& gun = *gunGo.GetComponent<game::GunCS>();
  gun.fireTarget = &Point({3, 60.53f});
  gun.timeNextTurn = 0.1f;
  std::size_t atTen = 0;
  std::size_t most = 0;
  int seen = 0;
  while (gun.ShotCount() < 100 && engine.time().fixedStepCount < 20000) {
    Steps(1);
    if (gun.ShotCount() == seen) continue;
    seen = gun.ShotCount();
    if (seen == 10) atTen = engine.ObjectCount();
    if (seen > 10) most = std::max(most, engine.ObjectCount());
  }
  ASSERT_EQ(gun.ShotCount(), 100);
  EXPECT_EQ(engine.ObjectCount(), atTen) << "each bullet is gone before the next";
  EXPECT_EQ(most, atTen);
}

struct BeamCase {
  const char* name;
  bool ball;
  Status status;
  bool trigger;  // a trigger (a coin) in the way
  float ends;    // where the beam ends (its length)
  int hearts;
};

// The beam by what it meets: it stops at a ball whatever its status, hurts only an Active
// one, goes through triggers, and reaches 20 units when nothing is there.
TEST_F(MechWorld, ALaserBeamEndsAtWhatItMeetsAndHurtsOnlyAnActiveBall) {
  const BeamCase cases[] = {{"nothing in range", false, Status::Active, false, 20.0f, 0},
                            {"an Active ball", true, Status::Active, false, 4.5f, 1},
                            {"a protected ball", true, Status::Protect, false, 4.5f, 0},
                            {"a coin only", false, Status::Active, true, 20.0f, 0},
                            {"a coin, then the ball", true, Status::Active, true, 4.5f, 1}};
  world.SetGravity({0, 0});
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    level->attacks = 0;
    auto& go = Make("Laser", {0, 0});
    game::Laser& laser = *go.GetComponent<game::Laser>();
    engine::GameObject* coin = nullptr;
    if (c.trigger) {
      coin = &Box({0, 2}, {1, 1}, Body::Static, "Coin");
      coin->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
      coin->SetLayer(engine::LayerSettings::Current().Find("Default"));
    }
    game::Ball* ball = c.ball ? &TemplateBall({0, 5}) : nullptr;
    laser.TurnOn = false;  // until the ball, woken, has the status of the case
    Steps(1);
    if (ball) ball->status = c.status;
    laser.TurnOn = true;
    Steps(2);
    EXPECT_NEAR(laser.laserHit.y, c.ends, 0.02f);
    EXPECT_NEAR(laser.laserHit.x, 0.0f, 1e-4f);
    ASSERT_EQ(laser.render->positionCount(), 2);
    EXPECT_NEAR(laser.render->GetPosition(1).y, c.ends, 0.02f) << "drawn to where it ends";
    EXPECT_NEAR(laser.prtSys->transform().position().y, c.ends, 0.02f) << "sparks there";
    EXPECT_EQ(level->attacks, c.hearts);
    EXPECT_EQ(laser.CanDame, c.hearts == 0) << "a hit uses up the beam's one hit";
    if (ball) RemoveBall(*ball);
    if (coin) engine.Destroy(coin);
    engine.Destroy(&go);
    Steps(1);
  }
}

TEST_F(MechWorld, ALaserHurtsOncePerTimeItIsSwitchedOnAndShowsNothingWhenOff) {
  world.SetGravity({0, 0});
  level->hearts = 10;
  auto& go = Make("Laser", {0, 0});
  game::Laser& laser = *go.GetComponent<game::Laser>();
  game::Ball& ball = TemplateBall({0, 5});
  Steps(3);
  ASSERT_EQ(level->attacks, 1);
  Steps(150);  // the protection ends; the beam still on the ball
  ASSERT_EQ(ball.status, Status::Active);
  EXPECT_EQ(level->attacks, 1) << "the same sweep hurts once";

  laser.TurnOn = false;
  Steps(2);
  EXPECT_EQ(laser.render->positionCount(), 0) << "nothing drawn";
  EXPECT_FALSE(laser.prtSys->isAlive()) << "no sparks";
  laser.TurnOn = true;
  Steps(2);
  EXPECT_EQ(level->attacks, 2) << "switched on again, it may hurt again";
  EXPECT_TRUE(laser.prtSys->isPlaying());
}

}  // namespace
