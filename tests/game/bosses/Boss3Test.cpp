// Boss 3, the stump golem: a stomp while it walks hurts the ball; its turn summons a creep
// on the ball's side; only the creep's death (or the creep going away) stuns it, and a stomp
// then costs it a heart.
#include <vector>

#include "game/bosses/Boss3.h"
#include "game/bosses/Boss3Creep.h"
#include "game/bosses/BossAttack3.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

class Boss3World : public bosstest::BossWorld {
 protected:
  static constexpr float kHalfHeight = 1.0f;
  // The boss is placed before the floor is laid, then one step runs so that its start-up is done
  // before a test sets its status or calls its attack.
  game::Boss3& Golem() {
    game::Boss3& b = Boss<game::Boss3>("Boss3", {0.0f, kHalfHeight});
    Floor();
    Steps(1);
    return b;
  }
  // Gravity is off so the ball stays 2.2 units from the enemy's centre. The tests then call
  // `CollisionBall` themselves instead of waiting for physics to bring the two together.
  game::Ball& Above(game::EnemyBase& e, float degrees) {
    game::Ball& ball = CodeBall(AtAngle(e.transform().position().xy(), degrees, 2.2f));
    ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return ball;
  }
  // Searches the scene anew on each call, so a test sees creeps made or removed since the last
  // one; don't keep the pointers past a destroy.
  std::vector<game::Boss3Creep*> Creeps() {
    std::vector<game::Boss3Creep*> all;
    engine.FindObjectsOfType(all, false);
    return all;
  }
};

TEST_F(Boss3World, StompingItWhileItWalksHurtsTheBallWhileStunnedItCostsAHeart) {
  struct Case {
    Status status;
    int bossHearts;
    int ballHits;
  };
  for (const Case c : {Case{Status::Normal, 3, 1}, Case{Status::Block, 2, 0}, Case{Status::Attack, 3, 0},
                       Case{Status::Hello, 3, 0}}) {
    game::Boss3& boss = Golem();
    // Set by hand, so each row tests the stomp rule alone without playing the fight up to that
    // state.
    boss.status = c.status;
    game::Ball& ball = Above(boss, 0.0f);
    // `attacks` keeps counting across the rows, so each row compares against its own starting
    // value.
    const int hits = level->attacks;
    boss.CollisionBall(ball);
    EXPECT_EQ(boss.curHeart, c.bossHearts) << static_cast<int>(c.status);
    EXPECT_EQ(level->attacks - hits, c.ballHits) << static_cast<int>(c.status);
    RemoveBall(ball);
    // Each row needs an unhurt boss: the Block row leaves its boss at 2 hearts, which would spoil
    // the 3 expected of the next one.
    engine.Destroy(&boss.gameObject());
    Steps(1);
  }
}

TEST_F(Boss3World, ItWaitsTwoSecondsThenWalksAndItsTurnSummonsACreepOnTheBallsSide) {
  game::Boss3& boss = Golem();
  // Left of the boss at x 0, so the creep should appear near x -1; on the right side it would miss
  // by 2 units.
  game::Ball& ball = CodeBall({-6.0f, 0.5f});
  boss.StartBeforRun();
  // The two runs bracket the wait: still Hello at 1.5 s, walking by 3 s.
  Run(1.5);
  EXPECT_EQ(boss.status, Status::Hello);
  Run(1.5);
  EXPECT_EQ(boss.status, Status::Normal);
  boss.GetBossAttack()->BeforAttack();
  EXPECT_EQ(boss.status, Status::Attack);
  // The four phases add up to 2.6 s, which leaves 0.2 s to spare after the slam.
  Run(2.8);  // upright 0.5, arms up 0.6, shaking 1, slam 0.5
  const std::vector<game::Boss3Creep*> creeps = Creeps();
  ASSERT_EQ(creeps.size(), 1u);
  EXPECT_NEAR(creeps[0]->transform().position().x, boss.transform().position().x - 1.0f, 0.3f)
      << "the ball's side";
  EXPECT_EQ(creeps[0]->boss3.Get(), &boss);
  EXPECT_EQ(boss.status, Status::Attack) << "standing until the creep dies";
  // A further 3 s shows that no timer ends the attack while the creep lives.
  Run(3.0);
  EXPECT_EQ(boss.status, Status::Attack);
  (void)ball;
}

TEST_F(Boss3World, TheCreepsDeathStunsItAtOnceAndAStompThenHitsIt) {
  game::Boss3& boss = Golem();
  boss.status = Status::Attack;
  auto* attack = dynamic_cast<game::BossAttack3*>(boss.GetBossAttack());
  ASSERT_NE(attack, nullptr);
  attack->Attack();
  ASSERT_EQ(Creeps().size(), 1u);
  // No frame runs between the death and the check, so the stun has to come from within `Die()`
  // itself.
  Creeps()[0]->Die();
  EXPECT_EQ(boss.status, Status::Block);
  EXPECT_EQ(sound->Count("boss3_shock"), 1);
  game::Ball& ball = Above(boss, 0.0f);
  boss.CollisionBall(ball);
  EXPECT_EQ(boss.curHeart, 2);
  EXPECT_EQ(boss.status, Status::Hit);
  Run(0.6);
  EXPECT_EQ(boss.status, Status::Hello) << "after the hit it waits, then walks";
}

TEST_F(Boss3World, ACreepThatIsGoneCountsAsDead) {
  game::Boss3& boss = Golem();
  boss.status = Status::Attack;
  boss.GetBossAttack()->Attack();
  ASSERT_EQ(Creeps().size(), 1u);
  // Destroying the object goes round `Die()`, so the boss has to notice the loss by itself; it
  // gets two steps for that.
  engine.Destroy(&Creeps()[0]->gameObject());
  Steps(2);
  EXPECT_EQ(boss.status, Status::Block);
}

TEST_F(Boss3World, AStunWithoutACreepNeverComesWhileItWalks) {
  game::Boss3& boss = Golem();
  boss.status = Status::Normal;
  auto* attack = dynamic_cast<game::BossAttack3*>(boss.GetBossAttack());
  // Asks for the stun directly with no attack under way; the walking status must hold it off.
  attack->GetShock();
  EXPECT_EQ(boss.status, Status::Normal) << "only an attack's creep stuns it";
}

}  // namespace
