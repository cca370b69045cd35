// The HUD's three controls drive the current ball's movement, and let go when the window
// loses focus.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/ball/BallMove.h"
#include "game/pages/InGame.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/ui/ButtonKey.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

// Plays a level and works the HUD's objects directly: button presses and releases carrying pointer
// ids, and UpdateHeart after a change of GameManager's heart count. Results are read back from the
// ball's BallMove flags and position, and from the heart bar's horizontal scale. The steps run
// between actions matter, since some effects show at once and others only after a step or a tween.
class HudControls : public playtest::PlayWorld {};

TEST_F(HudControls, ButtonsDriveTheBallAndFocusLossReleasesThem) {
  Play();
  Seconds(1.0f);
  auto* hud = dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame());
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->btn_Right && hud->btn_Left && hud->btn_Jump);
  EXPECT_EQ(hud->btn_Right->actionName, "Right");
  EXPECT_EQ(hud->btn_Left->actionName, "Left");
  EXPECT_EQ(hud->btn_Jump->actionName, "Jump");
  game::BallMove& move = *TheBall().GetBallMove();
  const float x0 = TheBall().transform().position().x;

  hud->btn_Right->Press(1);
  EXPECT_TRUE(move.IsMoving);
  EXPECT_TRUE(move.IsRight());
  hud->btn_Left->Press(2);
  // With both buttons held, the later press decides the direction.
  EXPECT_FALSE(move.IsRight());
  hud->btn_Left->Release(2, false);  // right still held: the next step goes right again
  // Releasing left stops the ball at once even though right is held, so this has to be checked
  // before the step runs.
  EXPECT_FALSE(move.IsMoving);
  Steps(1);
  EXPECT_TRUE(move.IsMoving);
  EXPECT_TRUE(move.IsRight());
  Seconds(1.0f);
  EXPECT_GT(TheBall().transform().position().x, x0 + 2.0f);

  hud->btn_Jump->Press(3);
  EXPECT_TRUE(move.IsJumping);
  // Right (pointer 1) and jump (pointer 3) are still down here, so the loss of focus alone must
  // release both.
  session->engine().SendApplicationFocus(false);
  EXPECT_FALSE(hud->btn_Right->isHeld());
  EXPECT_FALSE(hud->btn_Jump->isHeld());
  EXPECT_FALSE(move.IsMoving);
  EXPECT_FALSE(move.IsJumping);
}

TEST_F(HudControls, HeartBarShowsTheHeartsLeftAndStopsAtItsFrame) {
  Play();
  Seconds(0.5f);
  auto* hud = dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame());
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->bar_Active);
  game::GameManager* gm = game::GameManager::Existing();
  ASSERT_NE(gm, nullptr);
  // A lambda, so that the scale is read afresh after each tween.
  auto barScale = [&] { return hud->bar_Active->transform().localScale().x; };
  struct Case {
    int hearts;
    float scale;
  };
  // The expected scale is hearts times kHeartScale, held at 1: five hearts would pass the frame
  // but stop at 1, and going from five to three leaves the bar full.
  for (const Case& c : {Case{2, 2 * game::InGame::kHeartScale}, Case{1, game::InGame::kHeartScale},
                        Case{5, 1.0f}, Case{3, 1.0f}}) {  // three hearts fill it
    gm->CurHeart = c.hearts;
    hud->UpdateHeart();
    Seconds(1.0f);  // the bar tweens to its new length
    EXPECT_NEAR(barScale(), c.scale, 1e-4f) << c.hearts << " hearts";
  }
}

}  // namespace
