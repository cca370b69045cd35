// The shipped levels' left edge: a solid wall the ball cannot roll or jump past, and the
// camera's view stops at it.
#include "engine/level/LevelLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

// Six GrassField maps are loaded straight through Play to inspect the wall object itself, while
// the second test boots the game and reaches level one by the home page's button. Both measure
// against the current map's LeftBoundary, so collider, camera view and ball are held to the same
// edge.
class LevelBounds : public scenario::Scenario {};

TEST_F(LevelBounds, EveryShippedLevelHasASolidWallAtItsLeftEdge) {
  for (const char* level : {"00", "01", "02", "03", "04", "05"}) {
    SCOPED_TRACE(level);
    game::GameManager& gm = Play((std::string("levels/grassfield/") + level + ".tmj").c_str());
    ASSERT_TRUE(session->ok());
    engine::Transform* wall = gm.CurMap->transform().Find(engine::kLevelWallName);
    ASSERT_NE(wall, nullptr);
    const auto* box = wall->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    ASSERT_TRUE(gm.CurMap->LeftBoundary().has_value());
    // Half the width added to the wall's centre gives its right face: a wall 1 wide centred at x =
    // -0.5 has that face at 0.
    EXPECT_NEAR(wall->position().x + 0.5f * box->size().x, *gm.CurMap->LeftBoundary(), 1e-4f)
        << "its inner face on the map's left edge";
  }
}

TEST_F(LevelBounds, HoldingLeftInLevelOneNeverLeavesTheLevel) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));
  const float left = *Manager().CurMap->LeftBoundary();
  engine::Camera* camera = engine::Camera::main(*engine);
  ASSERT_NE(camera, nullptr);

  // Left held for six seconds, with a jump every so often against the wall.
  engine::Vec2 leftPx, jumpPx;
  ASSERT_TRUE(CentreOf("btn_Left", leftPx));
  ASSERT_TRUE(CentreOf("btn_Jump", jumpPx));
  // Pointer 1 stays down for the whole loop while pointer 2 taps jump, so each needs its own id.
  // Twelve passes of 0.2 s down and 0.3 s up make the six seconds.
  ui->PointerDown(1, leftPx);
  float lowestX = 1e9f;
  for (int i = 0; i < 12; ++i) {
    ui->PointerDown(2, jumpPx);
    loop->RunSeconds(0.2);
    ui->PointerUp(2, jumpPx);
    loop->RunSeconds(0.3);
    lowestX = std::min(lowestX, Manager().GetBall()->transform().position().x);
    EXPECT_GE(camera->ViewRect().x, left - 1e-3f) << "the view stops at the wall";
  }
  ui->PointerUp(1, leftPx);
  // A fall costs its heart only after a delay, so the extra seconds let one show in CurHeart
  // before it is checked.
  loop->RunSeconds(3.0);
  EXPECT_GT(lowestX, left) << "the ball stays right of the wall";
  EXPECT_EQ(Manager().CurHeart, game::GameManager::kLevelHearts) << "no fall, no heart lost";
  EXPECT_EQ(Manager().GetBall()->status, game::Ball::BallStatus::Active);
  EXPECT_EQ(Manager().HomeType, game::TypeHome::Home);
}

}  // namespace
