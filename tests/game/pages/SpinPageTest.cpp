// The lucky spin on the shipped home scene with the test clock and the seeded random source:
// the free spin and its cool-down, the coin spin, the video spin, the ten-spin draw, the fixed
// results of the 10th, 50th and 150th counted spin, the turn itself, and buttons that refuse
// while the wheel turns.
#include "engine/core/GameObject.h"
#include "game/data/DateText.h"
#include "game/pages/WheelSlot.h"
#include "game/rewards/NotifySpine.h"
#include "game/ui/ItemEffect.h"
#include "game/ui/UIHomeBall.h"
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::ItemID;
using game::WheelController;

class SpinScene : public rewardtest::RewardScreen {
 protected:
  // Must run before Wheel(), FreeFace() or CoinFace(), which all go through `page`. After another
  // boot it has to run again.
  game::SpinPage& OpenSpin() {
    EXPECT_TRUE(WaitClickable("btn_Spine"));
    EXPECT_TRUE(Click("btn_Spine"));
    page = Live<game::SpinPage>();  // looked up once: a lookup brings the page to the front
    return *page;
  }
  game::SpinPage* page = nullptr;
  WheelController& Wheel() { return *page->wheelCtrl.Get(); }
  // Index 0 is the face for a free spin, index 1 the one for a paid spin; both sit on the same
  // button, btn_SpineFree.
  bool FreeFace() { return page->objDisplayBtn_Free->CheckActiveByIndex(0); }
  bool CoinFace() { return page->objDisplayBtn_Free->CheckActiveByIndex(1); }
  /// Runs until the spin and its light flashes are over.
  ::testing::AssertionResult Settle() {
    // IsWheel stays true through the turn and the flashes after it, so its fall marks the moment
    // the result is handed over. The limit turns a wheel that never stops into a failure instead
    // of a hang.
    if (!WaitFor([&] { return !Wheel().IsWheel; }, 600))
      return ::testing::AssertionFailure() << "still turning";
    return ::testing::AssertionSuccess();
  }
  /// Claims what the reward page shows (one reward or a grid), without doubling.
  ::testing::AssertionResult ClaimReward() {
    // Where the page offers doubling, "no thanks" is the plain claim and is preferred; otherwise
    // the claim button is used. The last wait matters because a page still open would cover the
    // buttons of the next step.
    if (!WaitFor([&] { return Shown("Reward no thanks") || Shown("Reward claim"); }, 1200))
      return ::testing::AssertionFailure() << "no claim button";
    if (auto r = Click(Shown("Reward no thanks") ? "Reward no thanks" : "Reward claim"); !r) return r;
    if (!WaitFor([&] { return !Shown(&Reward()); }, 120))
      return ::testing::AssertionFailure() << "still open";
    return ::testing::AssertionSuccess();
  }
  const std::vector<game::Pack>& Rewards() { return Data().LstWheelReward(); }
};

TEST_F(SpinScene, AFirstSpinIsFreeAndTheNextFreeOneFifteenMinutesLater) {
  ASSERT_TRUE(BootHome(1280, 720));
  game::NotifySpine* badge = engine->Find("btn_Spine")->GetComponent<game::NotifySpine>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(Shown(badge->display.Get())) << "a new player has a free spin waiting";
  const int coins = Amount(ItemID::Coin);
  OpenSpin();
  EXPECT_TRUE(FreeFace());
  ASSERT_TRUE(Click("btn_SpineFree"));
  EXPECT_TRUE(Wheel().IsWheel);
  EXPECT_EQ(Amount(ItemID::Coin), coins) << "free";
  EXPECT_EQ(Spin().amountWheel, 1);
  // The stamp is the start of the cool-down, so it must carry the time of the press, not that of
  // the end of the turn.
  EXPECT_EQ(Spin().LasTimeSpineFree, game::DateText::Format(clock->Now()));
  EXPECT_TRUE(CoinFace());
  EXPECT_FALSE(Shown(badge->display.Get())) << "the badge goes with the free spin";
  loop->RunSeconds(1.0);
  EXPECT_NE(page->txt_Btn_Free->text.find("14:59"), std::string::npos) << page->txt_Btn_Free->text;
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(ClaimReward());

  // The cool-down is 15 * 60 = 900 seconds, so 899 is the last second that must still cost coins.
  // The one second added further down reaches 900 exactly, which already counts as free.
  clock->Advance(899);  // 14:59 later: still the coin face, and a press pays 300
  // Draws the button again after the clock has jumped.
  page->Show();
  EXPECT_TRUE(CoinFace());
  const int before = Amount(ItemID::Coin);
  ASSERT_TRUE(Click("btn_SpineFree"));
  EXPECT_EQ(Amount(ItemID::Coin), before - 300);
  // A paid spin counts just like a free one.
  EXPECT_EQ(Spin().amountWheel, 2);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(ClaimReward());

  clock->Advance(1);  // 15:00 after the free spin
  page->Show();
  EXPECT_TRUE(FreeFace());
  const int now = Amount(ItemID::Coin);
  ASSERT_TRUE(Click("btn_SpineFree"));
  EXPECT_EQ(Amount(ItemID::Coin), now) << "free again";
  EXPECT_EQ(Spin().amountWheel, 3);
}

TEST_F(SpinScene, WithTooFewCoinsTheCoinFaceDoesNothing) {
  ASSERT_TRUE(BootHome(1280, 720));
  // Stamps a free spin as just taken, which brings up the coin face without turning the wheel or
  // raising the count.
  Spin().LasTimeSpineFree = game::DateText::Format(clock->Now());
  // One coin below the price of 300.
  SetAmount(ItemID::Coin, 299);
  OpenSpin();
  ASSERT_TRUE(CoinFace());
  ASSERT_TRUE(Click("btn_SpineFree"));
  EXPECT_FALSE(Wheel().IsWheel);
  EXPECT_EQ(Amount(ItemID::Coin), 299);
  EXPECT_EQ(Spin().amountWheel, 0);
}

TEST_F(SpinScene, TheTenthCountedSpinLandsOnEntrySixFromEverySlot) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  for (int start = 0; start < WheelController::kSlots; ++start) {
    SCOPED_TRACE("from slot " + std::to_string(start));
    Wheel().curIndexSlot = start;
    // The press itself raises the count, so 9 here makes this the 10th spin. The "never" stamp
    // below makes it free each time, so the loop needs no coins.
    Spin().amountWheel = 9;
    Spin().LasTimeSpineFree = std::string(game::kNeverText);
    page->Show();
    // Read before the press, because the turn is measured from wherever the last round left the
    // wheel.
    const float angle = Wheel().WheelAngle();
    ASSERT_TRUE(Click("btn_SpineFree"));
    ASSERT_TRUE(Settle());
    // Slots are passed backwards. In C++ the remainder of a negative number is negative, hence the
    // + 8: from slot 2, (2 - 6) % 8 = -4 becomes 4 steps; from slot 7 it is 1, and from slot 6 it
    // is 0.
    const int steps = ((start - 6) % 8 + 8) % 8;
    EXPECT_EQ(Wheel().curIndexSlot, 6);
    // Ten full turns are 3600 degrees, and each of the eight slots takes 45. From slot 2 that is
    // 3600 + 180 = 3780 degrees; from slot 6 the wheel makes the ten turns alone.
    EXPECT_FLOAT_EQ(Wheel().WheelAngle(), angle - 3600.0f - 45.0f * static_cast<float>(steps));
    ASSERT_EQ(Wheel().lstResult.size(), 1u);
    EXPECT_EQ(Wheel().lstResult[0].lstReward, Rewards()[6].lstReward);
    ASSERT_TRUE(ClaimReward());
  }
}

TEST_F(SpinScene, AVideoSpinDoesNotCountAndRepeatsTheTenthsSlot) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  Wheel().curIndexSlot = 2;
  // A video spin looks up the fixed result with the count as it stands and does not raise it. At
  // 10 it therefore finds the rule of the 10th spin again and goes to slot 6.
  Spin().amountWheel = 10;  // right after the 10th counted spin
  ASSERT_TRUE(Click("btn_SpineAds"));
  ASSERT_TRUE(WatchVideo());
  ASSERT_TRUE(Wheel().IsWheel);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Spin().amountWheel, 10);
  EXPECT_EQ(Wheel().curIndexSlot, 6);
}

TEST_F(SpinScene, TheTurnIsTenTurnsPlusTheStepsInThreeAndAHalfSeconds) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  const float angle = Wheel().WheelAngle();
  ASSERT_TRUE(Click("btn_SpineFree"));
  // The target is settled at the press: curIndexSlot already holds the end slot while the wheel
  // has only begun to turn. The start is 0, the slot of a freshly opened wheel.
  const int start = 0, end = Wheel().curIndexSlot;
  const int steps = ((start - end) % 8 + 8) % 8;
  loop->RunSeconds(1.0);
  // With OutQuart over 3.5 seconds the first second covers 1 - (1 - 1/3.5)^4, about 74 percent. Of
  // at least 3600 degrees that is some 2660, well past the 1800 asked for.
  EXPECT_LT(Wheel().WheelAngle(), angle - 1800.0f) << "OutQuart: most of the turn in the first second";
  // Makes 3.6 seconds in all, just past the end of the turn and still within the flashes.
  loop->RunSeconds(2.6);
  EXPECT_FLOAT_EQ(Wheel().WheelAngle(), angle - 3600.0f - 45.0f * static_cast<float>(steps));
  EXPECT_TRUE(Wheel().IsWheel) << "the lights flash before the result";
  EXPECT_FALSE(Reward().Busy());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Reward().Busy()) << "then the reward page";
}

TEST_F(SpinScene, ATenSpinWithTooFewCoinsChargesNothing) {
  ASSERT_TRUE(BootHome(1280, 720));
  // One coin below the price of 2500 for ten spins.
  SetAmount(ItemID::Coin, 2499);
  OpenSpin();
  ASSERT_TRUE(Click("btn_SpineCoin"));
  EXPECT_EQ(Notice(), "Coin " + Tr("not enough"));
  EXPECT_EQ(Amount(ItemID::Coin), 2499);
  EXPECT_EQ(Spin().amountWheel, 0);
  EXPECT_FALSE(Reward().Busy());
}

TEST_F(SpinScene, ATenSpinDrawsTenPassingTheTenthAtItsPlace) {
  ASSERT_TRUE(BootHome(1280, 720));
  SetAmount(ItemID::Coin, 2600);
  // From a count of 6 the ten draws are numbers 7 to 16. The 10th counted spin is then the fourth
  // draw, index 3 of the packs, and must hold the fixed entry 6.
  Spin().amountWheel = 6;
  OpenSpin();
  const float angle = Wheel().WheelAngle();
  ASSERT_TRUE(Click("btn_SpineCoin"));
  EXPECT_EQ(Amount(ItemID::Coin), 100);
  EXPECT_EQ(Spin().amountWheel, 16);
  EXPECT_FALSE(Wheel().IsWheel) << "the draw does not turn the wheel";
  EXPECT_EQ(Wheel().WheelAngle(), angle);
  ASSERT_TRUE(Reward().Busy());
  ASSERT_EQ(Reward().lstPack.size(), 10u);
  EXPECT_EQ(Reward().lstPack[3].lstReward, Rewards()[6].lstReward) << "the 10th counted spin";
  EXPECT_TRUE(Reward().canx2);
}

TEST_F(SpinScene, APressDuringASpinChargesNothing) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  ASSERT_TRUE(Click("btn_SpineFree"));
  ASSERT_TRUE(Wheel().IsWheel);
  // Enough for either paid button, so only the running spin can be the reason for a refusal.
  SetAmount(ItemID::Coin, 5000);
  loop->RunSeconds(0.5);
  for (const char* button : {"btn_SpineFree", "btn_SpineCoin", "btn_SpineAds", "Spin close"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(Notice(), Tr("is spinning"));
    EXPECT_EQ(Amount(ItemID::Coin), 5000);
    // Still the one spin from before; a refused press may not be counted either.
    EXPECT_EQ(Spin().amountWheel, 1);
    EXPECT_EQ(house->showing(), nullptr) << "no video spent";
    EXPECT_TRUE(Shown(page)) << "the page stays";
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Reward().lstPack.size(), 1u) << "one spin, one result";
}

TEST_F(SpinScene, AnOwnedBallsSlotGivesEntryTwoForGood) {
  ASSERT_TRUE(BootHome(1280, 720));
  // Owned before the page opens, so the slot is already replaced when it is first looked at.
  SetAmount(ItemID::Ball_20, 1);  // the ball of entry 3
  OpenSpin();
  game::WheelSlot* slot = Wheel().lstWheelSlot[3].Get();
  EXPECT_EQ(slot->Item().lstReward, Rewards()[2].lstReward);
  EXPECT_EQ(Wheel().lstWheelSlot[5]->Item().lstReward, Rewards()[5].lstReward) << "a ball not owned stays";
  // Taking the ball away again must not bring entry 3 back, even after the page is shown anew.
  SetAmount(ItemID::Ball_20, 0);
  page->Show();
  EXPECT_EQ(slot->Item().lstReward, Rewards()[2].lstReward) << "replaced for good";
  SetAmount(ItemID::Free_Skin, 1);  // every skin owned: the other ball's slot goes too
  // Read right after the amount changed, with no Show in between.
  EXPECT_EQ(Wheel().lstWheelSlot[5]->Item().lstReward, Rewards()[2].lstReward);
}

TEST_F(SpinScene, FixedResultsAtFiftyAndOneFiftyOnlyWhileTheBallIsNotHeld) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  WheelController& w = Wheel();
  struct Row {
    int count;
    ItemID held;  // None: nothing held
    int entry;    // -1: no fixed result
  };
  // Count 10 is fixed whatever is held. Count 50 gives entry 3 unless Ball_20 is owned, and 150
  // gives entry 5 unless Ball_21 is; with the ball owned, the result is left to the draw. Count 0
  // must not pass as a multiple of 10.
  const Row rows[] = {{10, ItemID::None, 6},     {50, ItemID::None, 3},      {150, ItemID::None, 5},
                      {50, ItemID::Ball_20, -1}, {150, ItemID::Ball_21, -1}, {10, ItemID::Coin, 6},
                      {11, ItemID::None, -1},    {0, ItemID::None, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    // Both amounts are set for every row, so a ball held in one row does not carry over to the
    // next.
    SetAmount(ItemID::Ball_20, r.held == ItemID::Ball_20 ? 1 : 0);
    SetAmount(ItemID::Ball_21, r.held == ItemID::Ball_21 ? 1 : 0);
    const auto pack = w.GetPackReward(r.count);
    ASSERT_EQ(pack.has_value(), r.entry >= 0);
    if (pack) {
      EXPECT_EQ(pack->lstReward, Rewards()[static_cast<std::size_t>(r.entry)].lstReward);
    }
  }
}

TEST_F(SpinScene, BallsPricedBySpinOrDailyOpenTheirPages) {
  ASSERT_TRUE(BootHome(1280, 720));
  game::UIHomeBall& carousel = *Ui().Home()->uiBall.Get();
  carousel.Show(ItemID::Ball_20);  // priced "lucky spin"
  // Sets the ball that BuyBall works on directly, in place of swiping the carousel to it.
  carousel.curItemBall = ItemID::Ball_20;
  carousel.BuyBall();
  auto* spin = Ui().GetPageByType<game::SpinPage>();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(Shown(spin));
  // Closed first, so the daily page opens from the home screen as the spin page did.
  spin->gameObject().SetActive(false);
  carousel.curItemBall = ItemID::Ball_22;  // priced "daily reward"
  carousel.BuyBall();
  auto* daily = Ui().GetPageByType<game::DailyRewardPage>();
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(Shown(daily));
  EXPECT_EQ(Amount(ItemID::Ball_20) + Amount(ItemID::Ball_22), 0) << "nothing is bought";
}

TEST(WheelPick, TheWalkGoesBackwardsWithWrapUntilTheDrawIsUsedUp) {
  const std::vector<float> even(8, 12.5f);
  // Adds up to 100 like the even weights: 40 + 6 * 5 + 30.
  const std::vector<float> uneven = {40, 5, 5, 5, 5, 5, 5, 30};
  struct Row {
    const std::vector<float>* weights;
    int start;
    float r;
    int steps;
  };
  // The walk steps back before it takes a weight, and a draw equal to the sum so far ends there.
  // From slot 0, 30.0 is used up by slot 7 in 1 step, while 30.1 needs slot 6 as well. 60.0 takes
  // slot 7 and the six slots of 5, so 7 steps. A draw of 100 goes all the way round to the start
  // in 8.
  const Row rows[] = {
      {&even, 0, 0.5f, 1},    {&even, 0, 12.5f, 1},    {&even, 0, 12.6f, 2},   {&even, 3, 100.0f, 8},
      {&uneven, 0, 30.0f, 1}, {&uneven, 0, 30.1f, 2},  {&uneven, 0, 60.0f, 7}, {&uneven, 1, 40.0f, 1},
      {&uneven, 1, 41.0f, 2}, {&uneven, 2, 100.0f, 8},
  };
  for (const Row& r : rows)
    EXPECT_EQ(WheelController::WalkBack(*r.weights, r.start, r.r), r.steps) << r.start << " " << r.r;
  // Weights summing to 100 end every draw of [0.5, 100] within one turn of the wheel.
  for (float r = 0.5f; r <= 100.0f; r += 0.25f) EXPECT_LE(WheelController::WalkBack(uneven, 4, r), 8);
}

TEST_F(SpinScene, WeightsThatSumToNothingAreADataErrorNotAHang) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSpin();
  for (const auto& slot : Wheel().lstWheelSlot) slot->percentRandom = 0.0f;
  engine::LogCapture log;
  // Count 3 has no fixed result, so the weights are needed. With a sum of 0 the walk could never
  // use up its draw; the answer is 0 steps and a log entry.
  EXPECT_EQ(Wheel().GetStepMore(3), 0);
  EXPECT_TRUE(log.Contains("slot weights sum to nothing")) << log.Text();
  // Count 10 is decided before the weights are looked at: from slot 0 the way to slot 6 is (0 - 6)
  // % 8 + 8 = 2 steps.
  EXPECT_EQ(Wheel().GetStepMore(10), Wheel().curIndexSlot == 6 ? 0 : ((Wheel().curIndexSlot - 6) % 8 + 8) % 8)
      << "a fixed result needs no weights";
}

}  // namespace
