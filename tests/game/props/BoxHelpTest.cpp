// The caged ball in a shipped level: landed on it frees the ball once and records it for the
// offer after the level; a side touch does nothing; a cage holding a ball the player owns, or
// something that is not a ball, is not there at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureRenderer.h"
#include "game/data/DataManager.h"
#include "game/props/BoxHelp.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using game::ItemID;

class BoxHelpTest : public playtest::PlayWorld {
 protected:
  /// A cage holding `ball` standing on the level's flat ground (its top at y = 3).
  game::BoxHelp& Cage(ItemID ball, float x = 24.0f) {
    auto r = engine::Templates::Instantiate(session->engine(), "templates/props/BoxHelp.json",
                                            &session->manager().CurMap->transform());
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    r.root->transform().SetPosition({x, 3.0f, 0});
    auto* cage = r.root->GetComponent<game::BoxHelp>();
    cage->idBall = ball;
    return *cage;
  }
  /// Puts the level's ball at `at` moving at `v`.
  void Throw(engine::Vec2 at, engine::Vec2 v) {
    game::Ball& b = TheBall();
    b.transform().SetPosition({at.x, at.y, 0});
    b.GetComponent<engine::Rigidbody2D>()->SetVelocity(v);
  }
  static bool BarsShown(game::BoxHelp& cage) { return cage.col && cage.col->activeInHierarchy(); }
};

TEST_F(BoxHelpTest, LandingOnTheCageFreesTheBallOnceBouncesTheBallAndRecordsIt) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  game::BoxHelp& cage = Cage(ItemID::Ball_5);
  Steps(1);
  ASSERT_TRUE(cage.gameObject().activeInHierarchy());
  EXPECT_EQ(cage.anim->Skeleton()->initialSkin, "5") << "the figure wears the caged ball's skin";
  Throw({24.0f, 6.5f}, {0, 0});
  for (int i = 0; i < 100 && !cage.UnLock; ++i) Steps(1);
  ASSERT_TRUE(cage.UnLock);
  EXPECT_GT(TheBall().transform().position().y, 5.0f) << "freed as the ball comes down on the bars";
  EXPECT_EQ(gm.BallHelp, ItemID::Ball_5);
  EXPECT_FALSE(BarsShown(cage));
  EXPECT_FALSE(cage.background->activeInHierarchy());
  const float rise = TheBall().GetComponent<engine::Rigidbody2D>()->velocity().y;
  EXPECT_GT(rise, 5.0f) << "the ball bounces off the cage";
  ASSERT_NE(cage.anim->Skeleton()->current(0), nullptr);
  EXPECT_EQ(cage.anim->Skeleton()->current(0)->name(), "Win");
  // Freed: the bars held the solid box, so the ball now falls through to the ground.
  Seconds(1.5f);
  EXPECT_LT(TheBall().transform().position().y, 4.0f);
  // Touching it again does nothing.
  gm.BallHelp = ItemID::None;
  Throw({24.0f, 6.5f}, {0, 0});
  Seconds(1.0f);
  cage.TriggerBall(TheBall());
  EXPECT_EQ(gm.BallHelp, ItemID::None);
}

TEST_F(BoxHelpTest, RunningIntoItsSideDoesNothing) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  game::BoxHelp& cage = Cage(ItemID::Ball_5);
  Steps(1);
  Throw({21.8f, 3.5f}, {9.0f, 0});
  bool touched = false;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    touched |= TheBall().transform().position().x > 22.5f;
  }
  ASSERT_TRUE(touched) << "the ball reached the cage";
  EXPECT_LT(TheBall().transform().position().x, 23.0f) << "the bars stop it";
  EXPECT_FALSE(cage.UnLock);
  EXPECT_TRUE(BarsShown(cage));
  EXPECT_EQ(gm.BallHelp, ItemID::None);
}

struct HiddenCase {
  ItemID ball;
  bool ownIt;
  const char* why;
  const char* name;
};

class BoxHelpHidden : public BoxHelpTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(BoxHelpHidden, IsSwitchedOffOnItsFirstFrameAndFreesNothing) {
  const HiddenCase c = GetParam();
  game::GameManager& gm = Play();
  Seconds(0.5f);
  if (c.ownIt) game::DataManager::Existing()->PlayerData().AddItem(game::ItemStack(c.ball, 1));
  game::BoxHelp& cage = Cage(c.ball);
  engine::Ref<game::BoxHelp> ref(&cage);
  Steps(1);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(cage.gameObject().activeSelf()) << c.why;
  Throw({24.0f, 6.5f}, {0, 0});
  Seconds(1.0f);
  EXPECT_LT(TheBall().transform().position().y, 4.0f) << "nothing to stand on: " << c.why;
  EXPECT_EQ(gm.BallHelp, ItemID::None) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cages, BoxHelpHidden,
    ::testing::Values(HiddenCase{ItemID::Ball_7, true, "a ball the player owns", "Owned"},
                      HiddenCase{ItemID::Coin, false, "not a ball", "Coin"},
                      HiddenCase{ItemID::None, false, "nothing", "None"},
                      HiddenCase{ItemID::Random_Ball, false, "a placeholder, not a ball", "RandomBall"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
