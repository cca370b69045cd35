// Coins, hearts, checkpoints and the gate in a shipped level: what each changes and when.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Figure.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ball/AnimationController.h"
#include "game/data/DataManager.h"
#include "game/objects/CheckPoint.h"
#include "game/objects/CoinCS.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/GateCS.h"
#include "game/objects/HeartCS.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using game::Ball;

// Runs coins, hearts, checkpoints and the gate inside a shipped level and checks what each changes
// and at which moment. A test starts the level with Play, lets it run half a second, then builds
// its object with Make, or takes the gate from the manager, and calls TriggerBall itself instead
// of steering the ball there. Results are read from the GameManager, the ball and the stored
// player data. Effects that take time are checked by stepping the session between the trigger and
// the expectation, so the waits are part of what is tested.
class PlayObjects : public playtest::PlayWorld {
 protected:
  // Reads the stored player data, which is separate from the GameManager's CoinInGame for the
  // running level; the coin test expects both to change at the same moment.
  int Coins() {
    return game::DataManager::Existing()->PlayerData().GetItemStackByID(game::ItemID::Coin).Amount;
  }
  // The object is parented to the current map and then placed in world space. The component is
  // looked up on the template's root, so callers assert the result before they use it.
  template <class T>
  T* Make(const char* templ, engine::Vec2 at) {
    auto r =
        engine::Templates::Instantiate(session->engine(), templ, &session->manager().CurMap->transform());
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    r.root->transform().SetPosition({at.x, at.y, 0});
    return r.root->GetComponent<T>();
  }
};

TEST_F(PlayObjects, CoinIsCreditedWhenItsIconLands) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  auto* coin = Make<game::CoinCS>("templates/Coin.json", {30, 8});
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(coin->amount, 50);
  // The coin's object goes away during the loop below, which would leave the raw pointer dangling;
  // the Ref can still be asked afterwards whether the object lives.
  engine::Ref<game::CoinCS> ref(coin);
  std::vector<game::CollecItemTarget*> counters;
  session->engine().FindObjectsOfType(counters);
  // The landing count of counters[0] is the signal the loop waits for, so a second counter in the
  // level could receive the icon unnoticed.
  ASSERT_EQ(counters.size(), 1u);
  const int before = Coins();
  const int landingsBefore = counters[0]->Landings();
  coin->TriggerBall(TheBall());
  coin->TriggerBall(TheBall());  // entered again during the hop: still one coin
  int steps = 0;
  // The limit of 500 steps turns an icon that never lands into failed expectations instead of an
  // endless loop. The checks stand before Step, so the step that lands the icon ends the loop and
  // the credit must already be there.
  while (counters[0]->Landings() == landingsBefore && steps < 500) {
    EXPECT_EQ(Coins(), before) << "not before the icon lands (step " << steps << ")";
    EXPECT_EQ(gm.CoinInGame, 0);
    session->Step();
    ++steps;
  }
  EXPECT_FALSE(ref) << "the coin's object is gone";
  EXPECT_GT(steps, 5) << "the hop and the flight take time";
  EXPECT_EQ(counters[0]->Landings(), landingsBefore + 1) << "one icon";
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(gm.CoinInGame, 50);
  // One more second gives a wrongly accepted second trigger time to pay; the total must still be
  // 50 above the start, not 100.
  Seconds(1.0f);
  EXPECT_EQ(Coins(), before + 50);
}

TEST_F(PlayObjects, HeartAddsOneLevelHeartAndProtects) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  // A known start makes the expected 2 mean exactly one heart more, whatever the level began with.
  gm.CurHeart = 1;
  auto* heart = Make<game::HeartCS>("templates/Heart.json", {30, 8});
  ASSERT_NE(heart, nullptr);
  heart->TriggerBall(TheBall());
  EXPECT_EQ(gm.CurHeart, 2);
  EXPECT_EQ(TheBall().status, Ball::BallStatus::Protect);
}

TEST_F(PlayObjects, CheckpointCountsOnceAndTheLastReachedWins) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  auto* a = Make<game::CheckPoint>("templates/CheckPoint.json", {10, 3});
  auto* b = Make<game::CheckPoint>("templates/CheckPoint.json", {5, 3});
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->img);
  EXPECT_FALSE(a->img->activeSelf()) << "hidden until reached";
  struct Case {
    game::CheckPoint* touched;
    float expectX;
  } cases[] = {{a, 10}, {a, 10}, {b, 5}, {a, 5}};
  // The cases run in order on the same two objects. Touching a gives 10 and touching it again
  // changes nothing; b then moves the point to 5 although it lies further left. The last touch of
  // a leaves 5, because a has already been counted.
  for (const Case& c : cases) {
    c.touched->TriggerBall(TheBall());
    EXPECT_FLOAT_EQ(gm.CheckPoint.x, c.expectX);
  }
  Seconds(0.6f);
  EXPECT_TRUE(a->img->activeSelf()) << "shown after the spin";
}

TEST_F(PlayObjects, AReachedCheckpointShowsOneFlagAndItIsGreen) {
  Play();
  Seconds(0.5f);
  auto* cp = Make<game::CheckPoint>("templates/CheckPoint.json", {10, 3});
  ASSERT_NE(cp, nullptr);
  // Every flag the checkpoint draws: its figure's flag slot and any flag sprite on it.
  auto flags = [&] {
    // Entries carry their source as a prefix, so comparing the whole list with a single entry
    // proves both that one flag is visible and which one it is. A flag sprite left on beside the
    // figure's own would add a second entry and fail.
    std::vector<std::string> shown;
    if (auto* fig = cp->GetComponent<engine::FigureRenderer>(); fig && fig->skeleton()) {
      engine::Figure& f = *fig->skeleton();
      f.Apply();  // the pose as it would be drawn now
      for (std::size_t i = 0; i < f.data().slots.size(); ++i)
        if (f.data().slots[i].name == "flag" && !f.slotAttachment(static_cast<int>(i)).empty())
          shown.push_back("figure:" + f.slotAttachment(static_cast<int>(i)));
    }
    std::vector<engine::SpriteRenderer*> sprites;
    cp->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites);
    for (auto* s : sprites)
      if (s->isActiveAndEnabled() && s->sprite.path.find("checkpoint_flag") != std::string::npos)
        shown.push_back("sprite:" + s->sprite.path);
    return shown;
  };
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::vector<std::string>{"figure:off"}) << "grey until reached";
  cp->TriggerBall(TheBall());
  Seconds(0.6f + 0.8f);  // the spin, then the flag goes up
  EXPECT_EQ(flags(), std::vector<std::string>{"figure:on"}) << "one flag, the green one";
  ASSERT_NE(cp->GetComponent<engine::FigureRenderer>()->current(0), nullptr);
  EXPECT_EQ(cp->GetComponent<engine::FigureRenderer>()->current(0)->name(), "Reached");
}

TEST_F(PlayObjects, GateOpensFirstThenFinishesTheLevel) {
  game::GameManager& gm = Play();
  Seconds(0.5f);
  // The manager hands the gate out as a more general type; the cast gives null for anything but a
  // GateCS, which the next assertion catches.
  auto* gate = dynamic_cast<game::GateCS*>(gm.Gate());
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->IsOpen());
  ASSERT_TRUE(gate->anim);
  EXPECT_FALSE(gate->anim->gameObject().activeSelf());
  Ball& ball = TheBall();
  // The first touch opens the gate and shows its figure but leaves the ball Active. It takes the
  // second touch, below, to win.
  gate->TriggerBall(ball);
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_TRUE(gate->anim->gameObject().activeSelf());
  EXPECT_EQ(ball.status, Ball::BallStatus::Active) << "opening does not finish";
  ball.status = Ball::BallStatus::Protect;  // a protected ball still wins
  gate->TriggerBall(ball);
  EXPECT_EQ(ball.status, Ball::BallStatus::Win);
  // The two waits bracket the end of the level: 1.5 s after the win the home type is unchanged,
  // and by 3.5 s it must be Win, with the ball shrunk to nothing at the gate's figure.
  Seconds(1.5f);
  EXPECT_EQ(gm.HomeType, game::TypeHome::Home) << "the ball is still drawn in";
  Seconds(2.0f);
  EXPECT_EQ(gm.HomeType, game::TypeHome::Win);
  EXPECT_NEAR(ball.transform().localScale().x, 0.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().x, gate->anim->transform().position().x, 0.05f);
}

}  // namespace
