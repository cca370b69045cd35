// Boss 5, the forge king: each strike marks distinct spots among the 19 whole units of the
// arena, bullets and spikes take turns starting with bullets, the strike ends in a stun; too
// many spots are clamped, a reused bullet starts at rest, a second landing replaces a strike
// still waiting on its warnings, and the soft landing of the entrance strikes too.
#include <algorithm>
#include <set>

#include "game/bosses/Boss5.h"
#include "game/bosses/Boss5Bullet.h"
#include "game/bosses/Boss5Stick.h"
#include "game/bosses/BossAttack5.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;
using game::Direct;

// `Caster` sets `attack` to the newest boss's attack, so a test that makes a second boss from then
// on checks that one's pools and spots.
class Boss5World : public bosstest::BossWorld {
 protected:
  static constexpr float kHalfHeight = 1.2f;
  /// Boss 5 `height` above the floor, its pools made.
  game::Boss5& Caster(float height = 0.05f, int amount = -1) {
    game::Boss5& b = Boss<game::Boss5>("Boss5", {0.0f, kHalfHeight + height});
    attack = dynamic_cast<game::BossAttack5*>(b.GetBossAttack());
    EXPECT_NE(attack, nullptr);
    // Must come before the first step, because the pools are made then and sized by this amount.
    // The default of -1 keeps the boss's own amount.
    if (amount >= 0) attack->amountPoint = amount;
    Floor();
    Steps(1);
    return b;
  }
  // Counts the active objects of a pool; an entry whose object is gone counts as hidden.
  static int Shown(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    return static_cast<int>(
        std::count_if(pool.begin(), pool.end(),
                      [](const engine::Ref<engine::GameObject>& o) { return o.Get() && o->activeSelf(); }));
  }
  game::BossAttack5* attack = nullptr;
};

TEST_F(Boss5World, EveryStrikeMarksDistinctSpotsWithinTheArenaAndDrawsThemAnew) {
  Caster();
  ASSERT_EQ(attack->amountPoint, 5);
  std::set<std::vector<int>> draws;
  // Only the draw runs here, thirty times over, with no warnings or hazards.
  for (int i = 0; i < 30; ++i) {
    attack->RandomPosition();
    const std::vector<int>& spots = attack->lstPosition;
    ASSERT_EQ(spots.size(), 5u);
    // A set drops duplicates, so five spots with one repeated would give 4.
    EXPECT_EQ(std::set<int>(spots.begin(), spots.end()).size(), 5u) << "distinct";
    for (int x : spots) {
      EXPECT_GE(x, -9);
      EXPECT_LE(x, 9);
    }
    draws.insert(spots);
  }
  // Whole lists are compared in order, so the same spots in another order are a new draw. The
  // margin of 9 allows for chance repeats.
  EXPECT_GT(draws.size(), 20u) << "each strike draws anew";
  attack->ShowWarning(true);
  // Warning i marks spot i, a pairing the bullets keep to as well.
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(attack->lstWarning[i]->activeSelf());
    EXPECT_FLOAT_EQ(attack->lstWarning[i]->transform().position().x,
                    static_cast<float>(attack->lstPosition[i]));
    EXPECT_FLOAT_EQ(attack->lstWarning[i]->transform().position().y, attack->hightWarning);
  }
  attack->ShowWarning(false);
  EXPECT_EQ(Shown(attack->lstWarning), 0);
}

TEST_F(Boss5World, TooManySpotsAreClampedToTheArenaAndToThePools) {
  // More than 19 could never be drawn distinct: the draw would not end.
  Caster(0.05f, 25);
  // 25 was asked for, but -9 to 9 holds only 19 whole units, and the pool is cut to that.
  EXPECT_EQ(attack->lstBullet.size(), 19u);
  attack->RandomPosition();
  // A copy, so sorting it leaves the attack's own order alone.
  std::vector<int> spots = attack->lstPosition;
  std::sort(spots.begin(), spots.end());
  std::vector<int> all;
  // Nineteen distinct spots out of nineteen leave no choice: the draw must hold each unit once.
  for (int x = -9; x <= 9; ++x) all.push_back(x);
  EXPECT_EQ(spots, all);
  // Raised after the pools were made: no more spots than there are hazards.
  Caster(0.05f, 3);
  attack->amountPoint = 25;
  attack->RandomPosition();
  // The pools were made for 3, so asking for 25 later still gives 3; a fourth spot would have no
  // hazard to go with it.
  EXPECT_EQ(attack->lstPosition.size(), 3u);
}

TEST_F(Boss5World, StrikesTakeTurnsBulletsSpikesBulletsAndEachEndsInAStun) {
  game::Boss5& boss = Caster();
  Run(0.3);  // its entrance landing strikes first: let it end
  // Covers the entrance strike's warnings and its stun. Starting sooner would mix its hazards with
  // those counted below.
  Run(attack->timeShowWarning + attack->TimeBlock() + 0.2);
  ASSERT_EQ(boss.status, Status::Normal);
  // The flag says what comes next: true for bullets, false for spikes. Each strike turns it over.
  EXPECT_FALSE(attack->attackBullet) << "the entrance's strike dropped bullets";
  // Three more strikes, each after the last one's hazards have gone.
  std::vector<char> kinds;
  attack->attackBullet = true;
  for (int strike = 0; strike < 3; ++strike) {
    // `Attack()` is called without the turn and jump that normally lead to it, so the status is
    // set by hand.
    boss.status = Status::Attack;
    attack->Attack();
    EXPECT_EQ(Shown(attack->lstWarning), 5);
    // Checks just before and just after the strike: 0.1 s short of the warnings' end, then 0.15 s
    // on, which is 0.05 s past it.
    Run(attack->timeShowWarning - 0.1);
    EXPECT_EQ(boss.status, Status::Attack) << "still warning";
    Run(0.15);
    EXPECT_EQ(boss.status, Status::Block);
    EXPECT_EQ(Shown(attack->lstWarning), 0);
    const int bullets = Shown(attack->lstBullet), sticks = Shown(attack->lstStick);
    EXPECT_EQ(bullets + sticks, 5);
    // A strike that mixed the two kinds would show up as '?' and fail the comparison below.
    kinds.push_back(bullets == 5 ? 'B' : sticks == 5 ? 'S' : '?');
    Run(attack->TimeBlock());
    EXPECT_EQ(boss.status, Status::Normal);
    EXPECT_EQ(Shown(attack->lstStick), 0) << "a spike hides after its thrust";
  }
  EXPECT_EQ(std::string(kinds.begin(), kinds.end()), "BSB");
  // The three strikes here and the one of the entrance.
  EXPECT_EQ(sound->Count("boss5_shock"), 4);
}

TEST_F(Boss5World, AStrikeWaitingOnItsWarningsIsReplacedByTheNextLandingNotDoubled) {
  game::Boss5& boss = Caster();
  Run(attack->timeShowWarning + attack->TimeBlock() + 0.5);
  ASSERT_EQ(boss.status, Status::Normal);
  attack->attackBullet = true;
  boss.status = Status::Attack;
  attack->Attack();
  Run(0.5);
  // With a warning time of T the first strike was due at T and this one is due at 0.5 + T.
  attack->Attack();
  const std::vector<int> second = attack->lstPosition;
  // Now at T + 0.2: the first strike's time has passed and the second's is still 0.3 s off.
  Run(attack->timeShowWarning - 0.3);  // past the first strike's time
  EXPECT_EQ(boss.status, Status::Attack) << "the first strike was replaced";
  EXPECT_EQ(Shown(attack->lstBullet), 0);
  // Now at T + 0.6, 0.1 s after the second strike was due.
  Run(0.4);
  EXPECT_EQ(boss.status, Status::Block);
  EXPECT_EQ(Shown(attack->lstBullet), 5);
  // Two strikes would have turned the flag over twice and left it true again.
  EXPECT_TRUE(attack->attackBullet == false) << "one strike: spikes next";
  EXPECT_EQ(attack->lstPosition, second);
}

TEST_F(Boss5World, AReusedBulletStartsAtRestOnItsSpot) {
  Caster();
  Run(attack->timeShowWarning + 0.1);  // the entrance's bullets are falling
  engine::GameObject* first = attack->lstBullet[0].Get();
  ASSERT_TRUE(first->activeSelf());
  auto* rb = first->GetComponent<engine::Rigidbody2D>();
  // Gives the bullet a speed no fresh one would have, so a missing reset can't go unnoticed.
  rb->SetVelocity({3.0f, -9.0f});
  attack->attackBullet = true;
  attack->RandomPosition();
  // Strikes at once, without warnings. The checks follow with no step in between, since gravity
  // would already have added speed.
  attack->Strike();
  EXPECT_EQ(rb->velocity().x, 0.0f);
  EXPECT_EQ(rb->velocity().y, 0.0f);
  // Read from the body and not the transform, as the body is what physics moves on from.
  EXPECT_FLOAT_EQ(rb->position().x, static_cast<float>(attack->lstPosition[0]));
  EXPECT_FLOAT_EQ(rb->position().y, attack->hightAttackBullet);
}

TEST_F(Boss5World, TheEntranceStrikesSoftOrHardAndOnlyAHardOneShakes) {
  struct Drop {
    float height;
    int shakes;
  };
  // The same landing from two heights: 0.05 units must not shake the screen, 4 units must shake it
  // once.
  for (const Drop d : {Drop{0.05f, 0}, Drop{4.0f, 1}}) {
    game::Boss5& boss = Caster(d.height);
    const int shakes = events->shakes;
    // One wait serves both drops: even the fall from 4 units must be over by now, and the warnings
    // of the short one must still be showing.
    Run(1.0);
    EXPECT_EQ(events->shakes - shakes, d.shakes) << d.height;
    EXPECT_EQ(Shown(attack->lstWarning), 5) << d.height << ": the landing strikes";
    Run(attack->timeShowWarning);
    EXPECT_EQ(boss.status, Status::Block) << d.height;
    Run(attack->TimeBlock() + 0.1);
    EXPECT_EQ(boss.status, Status::Normal) << d.height;
    EXPECT_EQ(sound->Count("boss5_land"), 0) << "no landing sound for this boss";
    engine.Destroy(&boss.gameObject());
    Steps(1);
  }
}

TEST_F(Boss5World, OnlyAContactAheadOfTheWalkTurnsIt) {
  struct Case {
    float walk;
    Direct side;
    bool turns;
  };
  // A side contact turns it only if it walks that way. A top contact turns it in either direction
  // but not at speed 0, and a bottom one, the ground underfoot, does not.
  const Case cases[] = {{2.0f, Direct::Right, true},   {2.0f, Direct::Left, false},
                        {-2.0f, Direct::Left, true},   {-2.0f, Direct::Right, false},
                        {2.0f, Direct::Top, true},     {0.0f, Direct::Top, false},
                        {2.0f, Direct::Bottom, false}, {-2.0f, Direct::Top, true}};
  game::Boss5& boss = Caster();
  for (const Case& c : cases) {
    // The rule depends only on the walking speed and the side, so one boss serves the whole table
    // and no real contact is needed.
    boss.GetEnemyMove()->curSpeed = c.walk;
    EXPECT_EQ(boss.IsAhead(c.side), c.turns) << c.walk << " " << static_cast<int>(c.side);
  }
}

TEST_F(Boss5World, ItsWalkIntoAWallTurnsItAndJumpsAndTheJumpsLandingStrikes) {
  game::Boss5& boss = Caster();
  Box({4.0f, 1.5f}, {0.5f, 3.0f}, engine::RigidbodyType2D::Static, "Crate");  // no tag needed
  Run(attack->timeShowWarning + attack->TimeBlock() + 0.2);
  ASSERT_EQ(boss.status, Status::Normal);
  // Sends it right, towards the crate at x 4, whichever way it was walking.
  boss.GetEnemyMove()->curSpeed = 2.0f;
  // Stops on the frame the status changes, so the speed checked below is the one the turn gave it.
  for (double t = 0; t < 4.0 && boss.status == Status::Normal; t += 0.01) engine.Frame(0.01);
  ASSERT_EQ(boss.status, Status::Attack) << "it ran into the crate";
  EXPECT_LT(boss.GetEnemyMove()->curSpeed, 0.0f);
  float top = 0.0f;
  for (double t = 0; t < 3.0 && Shown(attack->lstWarning) == 0; t += 0.01) {
    engine.Frame(0.01);
    // Keeps the highest point, since the boss is back on the floor by the time the warnings show.
    top = std::max(top, boss.transform().position().y);
  }
  EXPECT_GT(top, kHalfHeight + 1.0f) << "it jumped";
  EXPECT_EQ(Shown(attack->lstWarning), 5) << "its landing strikes";
}

TEST_F(Boss5World, TheHazardsHurtTheBallOnTheirSpot) {
  for (const bool bullets : {true, false}) {
    game::Boss5& boss = Caster();
    Run(attack->timeShowWarning + attack->TimeBlock() + 0.2);
    // Added once the entrance strike is over, so its random spots can't hit the ball and add to
    // the count.
    game::Ball& ball = CodeBall({-6.0f, 0.5f});
    Steps(2);
    const int hits = level->attacks;
    attack->attackBullet = bullets;
    // Only the first spot is the ball's; the other four lie at least 12 units away. That makes
    // exactly one hit the right answer.
    attack->lstPosition = {-6, 6, 7, 8, 9};
    attack->Strike();
    Run(1.6);
    EXPECT_EQ(level->attacks - hits, 1) << (bullets ? "bullet" : "spike");
    // Bullet 0 belongs to the first spot, so it is the one that struck the ball.
    if (bullets) EXPECT_FALSE(attack->lstBullet[0]->activeSelf()) << "a bullet goes on its hit";
    RemoveBall(ball);
    // The second round needs a boss of its own, with no leftover hazards from this one to hit the
    // new ball.
    engine.Destroy(&boss.gameObject());
    Steps(1);
  }
}

}  // namespace
