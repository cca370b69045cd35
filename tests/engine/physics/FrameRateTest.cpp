// A window runs at the play rate only while physics runs: a moving body and game time
// flowing. Menus (no moving body) and a paused level run at the menu rate.
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using bqtest::PhysicsTest;

class FrameRate : public PhysicsTest {};

TEST_F(FrameRate, PlayRateOnlyWhileSomethingMoves) {
  engine.time().targetFrameRate = 60;
  engine.time().menuFrameRate = 30;
  EXPECT_EQ(engine.FrameRate(), 30);  // an empty world

  engine::GameObject& ground = engine.CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(engine.FrameRate(), 30);  // nothing that moves

  engine::GameObject& ball = Ball({0, 3});
  EXPECT_EQ(engine.FrameRate(), 60);
  engine.time().timeScale = 0;  // paused
  EXPECT_EQ(engine.FrameRate(), 30);
  engine.time().timeScale = 1;
  engine.time().holds = 1;  // a full-screen ad holds game time
  EXPECT_EQ(engine.FrameRate(), 30);
  engine.time().holds = 0;

  ball.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  EXPECT_EQ(engine.FrameRate(), 30);
  ball.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(engine.FrameRate(), 60);
  ball.SetActive(false);
  EXPECT_EQ(engine.FrameRate(), 30);

  engine.time().menuFrameRate = 0;  // no menu rate: always the play rate
  EXPECT_EQ(engine.FrameRate(), 60);
}

}  // namespace
