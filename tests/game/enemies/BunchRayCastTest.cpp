// An enemy's row of rays: where each ray starts, what it sees, and that what it no longer
// sees is forgotten at once.
#include "engine/physics/BoxCollider2D.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

// Places a row of rays in a small physics scene and checks where the rays start and which objects
// they report. Row builds the component, and the rays are then cast by a direct call to Cast or by
// running the scene. Results are read from LstObjlook, where a ray that hit nothing leaves an
// empty pointer in its slot, and Sees searches those slots for a given object.
class BunchRayCastTest : public enemytest::EnemyWorld {
 protected:
  game::BunchRayCast& Row(engine::Vec2 at, int count, engine::Vec2 direction, float space = 0.5f,
                          float distance = 6.0f) {
    auto& go = engine.CreateObject("Row");
    go.transform().SetPosition({at.x, at.y, 0});
    auto& row = go.AddComponent<game::BunchRayCast>();
    row.numberRaycast = count;
    row.direction = direction;
    row.space = space;
    row.distance = distance;
    return row;
  }
  static bool Sees(const game::BunchRayCast& row, const engine::GameObject& what) {
    for (const auto& seen : row.LstObjlook())
      if (seen.Get() == &what) return true;
    return false;
  }
};

struct OriginCase {
  const char* what;
  int count;
  engine::Vec2 direction;
  std::vector<engine::Vec2> starts;  // relative to own position − offset
};

TEST_F(BunchRayCastTest, RaysStartAlongTheRowAndAnEvenCountReachesFurtherOnItsAxis) {
  const engine::Vec2 at{10.0f, 5.0f}, offset{0.2f, -0.3f};
  const float d = 0.70710678f;
  const OriginCase cases[] = {
      {"one ray", 1, {1, 0}, {{0, 0}}},
      {"four looking right", 4, {1, 0}, {{0, -0.5f}, {0, 0}, {0, 0.5f}, {0, 1.0f}}},
      {"four looking left: the axis still points up", 4, {-1, 0}, {{0, -0.5f}, {0, 0}, {0, 0.5f}, {0, 1.0f}}},
      {"three looking up: the axis points right", 3, {0, 1}, {{-0.5f, 0}, {0, 0}, {0.5f, 0}}},
      {"two looking down: the axis points left", 2, {0, -1}, {{0, 0}, {-0.5f, 0}}},
      {"three looking up-right, unnormalised",
       3,
       {2, 2},
       {{0.5f * d, -0.5f * d}, {0, 0}, {-0.5f * d, 0.5f * d}}},
  };
  for (const OriginCase& c : cases) {
    game::BunchRayCast& row = Row(at, c.count, c.direction);
    row.offset = offset;
    for (int i = 0; i < c.count; ++i) {
      const engine::Vec2 expected = at - offset + c.starts[static_cast<std::size_t>(i)];
      EXPECT_NEAR(row.RayOrigin(i).x, expected.x, 1e-5f) << c.what << ", ray " << i;
      EXPECT_NEAR(row.RayOrigin(i).y, expected.y, 1e-5f) << c.what << ", ray " << i;
    }
  }
}

TEST_F(BunchRayCastTest, ACrateBetweenHidesTheBallAndATriggerDoesNot) {
  Floor();
  game::Ball& ball = CodeBall({4.0f, 0.5f});
  game::BunchRayCast& row = Row({0.0f, 0.5f}, 1, {1, 0});
  // Layers other than Ball are in the mask so that something standing in the way can stop the ray.
  row.layerMask = {"Default", "Ground", "Ball"};
  row.Cast();
  EXPECT_TRUE(Sees(row, ball.gameObject()));

  engine::GameObject& zone = Box({2.0f, 0.5f}, {0.4f, 2.0f}, engine::RigidbodyType2D::Static, "Zone");
  zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  Steps(1);
  row.Cast();
  EXPECT_TRUE(Sees(row, ball.gameObject())) << "rays pass through triggers";

  engine::GameObject& crate = Box({2.5f, 0.5f}, {0.4f, 2.0f}, engine::RigidbodyType2D::Static, "Crate");
  Steps(1);
  row.Cast();
  EXPECT_FALSE(Sees(row, ball.gameObject()));
  EXPECT_TRUE(Sees(row, crate));
}

TEST_F(BunchRayCastTest, ARayThatHitsNothingClearsItsSlotInTheSameFrame) {
  Floor();
  game::Ball& ball = CodeBall({3.0f, 0.5f});
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  game::BunchRayCast& row = Row({0.0f, 0.75f}, 2, {1, 0});
  row.layerMask = {"Ball"};
  // There is no call to Cast here: the component casts by itself when the frame runs. The two rays
  // start at y 0.75 and 1.25, and moving the ball to x = 30 puts it far beyond their reach of 6.
  loop.RunFrames(1);
  ASSERT_TRUE(Sees(row, ball.gameObject()));
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({30.0f, 0.5f});
  loop.RunFrames(1);
  for (const auto& seen : row.LstObjlook()) EXPECT_EQ(seen.Get(), nullptr);
}

// Two outcomes are told apart: a count of 0 or below gives an empty list, while a zero direction
// keeps the three slots and empties them.
TEST_F(BunchRayCastTest, NoRaysOrNoDirectionCastNothing) {
  Floor();
  game::Ball& ball = CodeBall({3.0f, 0.5f});
  for (int count : {0, -3}) {
    game::BunchRayCast& row = Row({0.0f, 0.5f}, count, {1, 0});
    row.Cast();
    EXPECT_TRUE(row.LstObjlook().empty()) << count;
  }
  game::BunchRayCast& row = Row({0.0f, 0.5f}, 3, {1, 0});
  row.Cast();
  ASSERT_TRUE(Sees(row, ball.gameObject()));
  // The row has just seen the ball, so a cast that merely returned early would leave the old
  // sighting in place.
  row.direction = {0, 0};
  row.Cast();
  ASSERT_EQ(row.LstObjlook().size(), 3u);
  for (const auto& seen : row.LstObjlook()) EXPECT_EQ(seen.Get(), nullptr) << "no old sighting is kept";
}

// The ball starts 4 to the left of the enemy and is then moved to 40 away. The status must follow
// both changes within two steps.
TEST_F(BunchRayCastTest, TheLookoutChasesWhileAnyRowSeesTheBall) {
  Floor();
  game::Ball& ball = CodeBall({-4.0f, 0.5f});
  auto& enemy = StandingEnemy("Chaser", 0.0f);
  Steps(2);
  EXPECT_EQ(enemy.status, game::EnemyBase::EnemyStatus::TargetPlayer) << "the left row sees it";
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({-40.0f, 0.5f});
  Steps(2);
  EXPECT_EQ(enemy.status, game::EnemyBase::EnemyStatus::Normal);
}

}  // namespace
