// The boss rules every boss shares, on Boss 1: the stomp counts only while stunned, any
// other side hurts the ball, hard landings shake and crack the ground, a late start timer
// does nothing, three stomps kill it with its coin rain and `EventBossDie`.
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/bosses/Boss1.h"
#include "game/bosses/BossAttack1.h"
#include "game/mechanisms/BulletCS.h"
#include "game/objects/CoinCS.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

// Runs Boss1 in a headless world and checks its status, hearts, events, sounds and spawned
// objects. Some tests set the status by hand and call CollisionBall directly; others let frames
// run and read what the boss did by itself. Loops put several bosses through one world, so running
// counters are compared by how much they grew, and each boss is destroyed before the next is made.
class BossFramework : public bosstest::BossWorld {
 protected:
  // Each test lays the floor after making its bosses: a trigger made overlapping the floor
  // (a template is built at the origin before it is moved) would count that as its entry.
  game::Ball& BallAt(game::EnemyBase& boss, float degrees, float distance) {
    game::Ball& ball = CodeBall(AtAngle(boss.transform().position().xy(), degrees, distance));
    // With no gravity the ball gains no fall speed, so its velocity after a contact shows the push
    // alone.
    ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return ball;
  }
  game::Boss1& StandingBoss() {
    game::Boss1& b = Boss<game::Boss1>("Boss1", {0.0f, kBoss1HalfHeight});
    // Laid on the first call only; later calls in the same test reuse it instead of stacking a
    // second floor on the same spot.
    if (!m_floor) m_floor = &Floor();
    Steps(1);
    return b;
  }
  engine::GameObject* m_floor = nullptr;
};

struct ContactCase {
  Status status;
  float degrees;  // of the ball off straight up, clockwise
  // Hearts left after the contact. A boss starts with 3, so 2 means the stomp counted.
  int bossHearts;
  int ballHits;
};

TEST_F(BossFramework, OnlyAStompWhileStunnedHurtsTheBossEveryOtherSideHurtsTheBall) {
  // Only Block with the ball near the top costs a heart. 40 degrees still counts as a stomp and 90
  // does not; the exact border between them is left open. From straight above in any other listed
  // status, neither side is hurt.
  const ContactCase cases[] = {
      {Status::Block, 0.0f, 2, 0},   {Status::Block, 40.0f, 2, 0},  {Status::Block, 90.0f, 3, 1},
      {Status::Block, 180.0f, 3, 1}, {Status::Normal, 0.0f, 3, 0},  {Status::Normal, -90.0f, 3, 1},
      {Status::Attack, 0.0f, 3, 0},  {Status::Attack, 90.0f, 3, 1}, {Status::Hello, 0.0f, 3, 0},
      {Status::Hit, 0.0f, 3, 0},     {Status::Hit, 170.0f, 3, 1},   {Status::Normal, 180.0f, 3, 1},
  };
  for (const ContactCase& c : cases) {
    game::Boss1& boss = StandingBoss();
    boss.status = c.status;
    game::Ball& ball = BallAt(boss, c.degrees, 2.2f);
    // The count runs on through all rows, so each row compares against its own starting value.
    const int hits = level->attacks;
    // Called by hand with no frame in between, so the outcome depends on the row's status and
    // angle and not on timers or movement.
    boss.CollisionBall(ball);
    EXPECT_EQ(boss.curHeart, c.bossHearts) << static_cast<int>(c.status) << " at " << c.degrees;
    EXPECT_EQ(level->attacks - hits, c.ballHits) << static_cast<int>(c.status) << " at " << c.degrees;
    // Every contact pushes the ball away from the side it touched.
    const engine::Vec2 v = Velocity(ball);
    const engine::Vec2 away = ball.transform().position().xy() - boss.transform().position().xy();
    // The dot product is positive when the push points less than 90 degrees off the outward line.
    // With the ball at 90 degrees, away is about (2.2, 0), so v.x must be above zero.
    EXPECT_GT(v.x * away.x + v.y * away.y, 0.0f) << static_cast<int>(c.status) << " at " << c.degrees;
    RemoveBall(ball);
    engine.Destroy(&boss.gameObject());
    Steps(1);
  }
}

TEST_F(BossFramework, ThreeStompsInBlockEmptyTheBarThenTheCoinsRainAndTheBossDieEventComes) {
  game::Boss1& boss = StandingBoss();
  ASSERT_EQ(boss.Heart(), 3);
  std::vector<int> hearts;
  for (int stomp = 0; stomp < 3; ++stomp) {
    // Block has to be set again for each stomp: the hit clip leaves the boss in Normal, where a
    // stomp from above costs no heart.
    boss.status = Status::Block;
    game::Ball& ball = BallAt(boss, 0.0f, 2.2f);
    boss.CollisionBall(ball);
    hearts.push_back(boss.curHeart);
    RemoveBall(ball);
    Steps(5);
    // The third stomp goes to Die instead of Hit, so there is no return to the walk to check.
    if (stomp < 2) {
      EXPECT_EQ(boss.status, Status::Hit);
      Run(0.6);
      EXPECT_EQ(boss.status, Status::Normal) << "the hit clip ends in a walk";
    }
  }
  EXPECT_EQ(hearts, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(events->changes, 3);
  EXPECT_EQ(boss.status, Status::Die);
  // Three hearts are lost but only two hit sounds play, because the last stomp plays the die sound
  // in its place.
  EXPECT_EQ(sound->Count("boss1_hit"), 2);
  EXPECT_EQ(sound->Count("boss1_die"), 1);
  EXPECT_EQ(events->deaths, 0) << "the death clip plays first";
  Run(1.4);
  EXPECT_FALSE(boss.gameObject().activeSelf());
  std::vector<game::CoinCS*> coins;
  engine.FindObjectsOfType(coins, true);
  EXPECT_EQ(coins.size(), 15u) << "5 columns of 3";
  EXPECT_EQ(events->deaths, 0) << "the coins fly first";
  // The boss is gone with its coins out after 1.4 seconds and the event has come by 3.6, so code
  // waiting on it must not expect it at the moment of the last stomp.
  Run(2.2);
  EXPECT_EQ(events->deaths, 1);
}

TEST_F(BossFramework, AHardLandingOnGroundShakesSoundsAndCracksASoftOneDoesNot) {
  struct Drop {
    float height;  // of the boss's bottom above the floor
    bool hard;
  };
  for (const Drop d : {Drop{3.0f, true}, Drop{0.05f, false}}) {
    game::Boss1& boss = Boss<game::Boss1>("Boss1", {0.0f, kBoss1HalfHeight + d.height});
    if (!m_floor) m_floor = &Floor();
    // Both drops share one world, so the values before the fall are kept and only the growth is
    // judged.
    const int shakes = events->shakes;
    const int lands = sound->Count("boss1_land");
    const std::size_t cracks = pool->Copies("GroundCrack").size();
    Run(1.5);
    EXPECT_EQ(events->shakes - shakes, d.hard ? 1 : 0) << d.height;
    EXPECT_EQ(sound->Count("boss1_land") - lands, d.hard ? 1 : 0) << d.height;
    EXPECT_EQ(pool->Copies("GroundCrack").size() - cracks, d.hard ? 1u : 0u) << d.height;
    engine.Destroy(&boss.gameObject());
    Steps(1);
  }
}

TEST_F(BossFramework, AHardLandingOnUntaggedGroundLeavesNoCrack) {
  // The floor of this world is tagged "Ground"; a crate below the boss is not.
  Box({20.0f, 0.5f}, {6.0f, 1.0f}, engine::RigidbodyType2D::Static, "Crate");
  // The crate's top is at 0.5 + 0.5 = 1, so a centre at 1 + 1 + 3 = 5 gives the same 3 unit fall
  // as the hard drop in the test before. The landing still shakes; only the crack depends on the
  // tag.
  Boss<game::Boss1>("Boss1", {20.0f, 1.0f + kBoss1HalfHeight + 3.0f});
  Floor(-50.0f, 15.0f);
  Run(1.5);
  EXPECT_EQ(events->shakes, 1);
  EXPECT_TRUE(pool->Copies("GroundCrack").empty());
}

TEST_F(BossFramework, TheFirstLandingStartsTheWalkTwoSecondsLaterAndALateTimerDoesNothing) {
  game::Boss1& boss = Boss<game::Boss1>("Boss1", {0.0f, kBoss1HalfHeight + 2.0f});
  Floor();
  Steps(1);
  EXPECT_EQ(boss.status, Status::Hello);
  Run(1.0);
  EXPECT_EQ(boss.status, Status::Hello) << "landed, waiting";
  // This makes 2.6 seconds in all, which leaves up to 0.6 for the fall before the two second wait.
  Run(1.6);
  EXPECT_EQ(boss.status, Status::Normal);
  // A timer that fires after the boss has gone on must leave it where it is.
  boss.StartBeforRun();
  // Set after the timer has been started, so when it runs out during the next 2.5 seconds it finds
  // a boss that is no longer waiting.
  boss.status = Status::Attack;
  Run(2.5);
  EXPECT_EQ(boss.status, Status::Attack);
}

TEST_F(BossFramework, Boss1TurnsAtABoundJumpsAndItsLandingFiresOneBulletPerFirePointThenStuns) {
  game::Boss1& boss = Boss<game::Boss1>("Boss1", {0.0f, kBoss1HalfHeight + 0.2f});
  Floor();
  engine::GameObject& bound = Box({4.0f, 1.5f}, {0.5f, 3.0f}, engine::RigidbodyType2D::Static, "Bound");
  bound.SetTag("Bound");
  bound.SetLayer(engine::LayerSettings::Current().Find("Bound"));
  auto* attack = dynamic_cast<game::BossAttack1*>(boss.GetBossAttack());
  ASSERT_NE(attack, nullptr);
  ASSERT_EQ(attack->lstFirePoint.size(), 2u);
  Run(2.5);  // landed, 2 s to walk
  ASSERT_EQ(boss.status, Status::Normal);
  ASSERT_GT(boss.GetEnemyMove()->curSpeed, 0.0f) << "walks right, towards the bound";
  double t = 0.0;
  // Short frames stop the loop close to the moment the status changes. The 4 second limit ends it
  // if the boss never turns, and the assertion after it then reports that.
  while (boss.status == Status::Normal && t < 4.0) {
    engine.Frame(0.01);
    t += 0.01;
  }
  ASSERT_EQ(boss.status, Status::Attack) << "turned at the bound";
  // The sign of curSpeed is the walking direction: positive was towards the bound, negative is
  // away from it.
  EXPECT_LT(boss.GetEnemyMove()->curSpeed, 0.0f);
  float top = 0.0f;
  for (double s = 0; s < 2.0 && boss.status == Status::Attack; s += 0.01) {
    engine.Frame(0.01);
    // The peak has to be recorded on the way, since the boss is down again when the loop ends.
    top = std::max(top, boss.transform().position().y);
  }
  EXPECT_GT(top, kBoss1HalfHeight + 1.0f) << "it jumped";
  EXPECT_EQ(boss.status, Status::Block);
  EXPECT_EQ(events->shakes, 1) << "the attack's landing (the first fall was soft)";
  EXPECT_EQ(sound->Count("boss1_shock"), 1);
  std::vector<game::BulletCS*> bullets;
  engine.FindObjectsOfType(bullets, true);
  ASSERT_EQ(bullets.size(), 2u);
  for (game::BulletCS* b : bullets) {
    const engine::Vec2 d = b->direction;
    EXPECT_GT(d.y, 0.8f) << "up, 28 degrees outwards";
    // A unit direction 28 degrees off straight up has x = sin 28, about 0.469, and y = cos 28,
    // about 0.883. The absolute value lets one check serve bullets to either side.
    EXPECT_NEAR(std::abs(d.x), std::sin(28.0f * 3.14159265f / 180.0f), 0.02f);
  }
  Run(attack->TimeBlock() + 0.1);
  EXPECT_EQ(boss.status, Status::Normal);
}

TEST_F(BossFramework, AStompInBlockStopsThePendingEndOfTheStun) {
  game::Boss1& boss = StandingBoss();
  // Unlike setting the status by hand, this also starts the tween that will end the stun.
  boss.EnterBlock();
  game::Ball& ball = BallAt(boss, 0.0f, 2.2f);
  boss.CollisionBall(ball);
  // Left running, the tween would end a stun that is already over and could cut into the hit.
  EXPECT_FALSE(boss.GetBossAttack()->tween.IsPlaying());
  EXPECT_EQ(boss.status, Status::Hit);
}

}  // namespace
