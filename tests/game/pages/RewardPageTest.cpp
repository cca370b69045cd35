// The reward page on the shipped home scene: one reward alone, several opening one by one with
// a ball waiting for its pop-up, the claim and the doubled claim, the grid's sizes, the queue of
// showings, and rewards that reach the record whatever happens to the flying icons.
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiEffects.h"
#include "game/frame/SceneGame.h"
#include "game/ui/ItemEffect.h"
#include "game/ui/ItemStackShow.h"
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::ItemID;
using game::ItemStack;
using game::Pack;

// Only lstReward is filled; whatever else a Pack holds keeps its default.
Pack PackOf(std::vector<ItemStack> rewards) {
  Pack p;
  p.lstReward = std::move(rewards);
  return p;
}

// Both helpers index lstItemEffect without a bounds check, so k must be below its size. They go
// through Shown, which asks for activeInHierarchy: a slot under a closed page counts as not shown,
// even when its own object is still switched on.
class RewardPageScene : public rewardtest::RewardScreen {
 protected:
  /// The slot's present or its reward shows: its opening has begun.
  bool SlotOpened(int k) {
    game::ItemEffect* slot = Reward().lstItemEffect[static_cast<std::size_t>(k)].Get();
    // Shown is false for null, so a missing slot ends the test here, before its itemShow and
    // skeletonGraphic are read.
    return Shown(slot) && (Shown(slot->itemShow.Get()) || Shown(slot->skeletonGraphic.Get()));
  }
  // True as soon as the slot is laid out, before it opens: three packs make SlotActive(2) true at
  // once while SlotOpened(2) is still false.
  bool SlotActive(int k) { return Shown(Reward().lstItemEffect[static_cast<std::size_t>(k)].Get()); }
};

TEST_F(RewardPageScene, AutoSizeFollowsTheNumberOfRewards) {
  ASSERT_TRUE(BootHome(1280, 720));
  struct Row {
    int amount;
    float padding, cell, spacingX;
  };
  // Two and three rewards share the big cell but not the padding or spacing; four and ten expect
  // the same row, so the small layout starts at four. A single reward has no row here, as it is
  // shown through showOneItem.
  const Row rows[] = {{2, 140, 220, 60}, {3, 15, 220, 45}, {4, 0, 120, 45}, {10, 0, 120, 45}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.amount);
    std::vector<ItemStack> list(static_cast<std::size_t>(r.amount), ItemStack{ItemID::Coin, 5});
    // Equal stacks on purpose: ten times 5 coins must still take ten slots, not merge into one.
    Reward().Show(list, false);
    const engine::GridLayoutGroup& grid = *Reward().gridlayout.Get();
    EXPECT_EQ(grid.paddingLeft, r.padding);
    EXPECT_EQ(grid.cellSize.x, r.cell);
    EXPECT_EQ(grid.cellSize.y, r.cell);
    EXPECT_EQ(grid.spacing.x, r.spacingX);
    EXPECT_EQ(grid.spacing.y, 60);
    // Runs over every slot of the page, not just the used ones: with two rewards, slots 0 and 1
    // must be active and all later ones hidden.
    for (int k = 0; k < static_cast<int>(Reward().lstItemEffect.size()); ++k)
      EXPECT_EQ(SlotActive(k), k < r.amount) << "slot " << k;
    // Each row must be claimed before the next one. A Show during an unclaimed showing is queued,
    // and the grid would still have the sizes of the row before.
    ASSERT_TRUE(WaitForClaim("Reward claim"));
    ASSERT_TRUE(Click("Reward claim"));
    loop->RunSeconds(0.3);
  }
}

TEST_F(RewardPageScene, ThreePacksWithABallInTheMiddleWaitForTheBallsPopUp) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin), hearts = Amount(ItemID::Heart);
  // The first pack carries a second reward to show that it is not paid: hearts must end 2 higher,
  // from the third pack, and not 11.
  const std::vector<Pack> spin = {PackOf({{ItemID::Coin, 100}, {ItemID::Heart, 9}}),
                                  PackOf({{ItemID::Ball_20, 1}}), PackOf({{ItemID::Heart, 2}})};
  Reward().Show(spin, true);
  EXPECT_TRUE(Shown(&Reward()));
  EXPECT_TRUE(SlotActive(2) && !SlotActive(3)) << "one slot per reward";
  loop->RunSeconds(0.2);
  EXPECT_TRUE(SlotOpened(0));
  EXPECT_FALSE(SlotOpened(1)) << "the second opens after time_RenderReward";
  EXPECT_FALSE(Shown(&Ball()));
  // 0.6 seconds since Show by now: the check at 0.2 fell before the second slot's turn, this one
  // falls after it.
  loop->RunSeconds(0.4);
  EXPECT_TRUE(SlotOpened(1));
  ASSERT_TRUE(Shown(&Ball())) << "the ball's pop-up shows with its slot";
  // Far longer than the gap between two slots, so only the unclaimed ball can be holding back the
  // third.
  loop->RunSeconds(3.0);
  EXPECT_FALSE(SlotOpened(2)) << "the opening waits for the ball's claim";
  EXPECT_FALSE(Shown("Reward claim x2"));
  ASSERT_TRUE(WaitClickable("Ball claim"));
  ASSERT_TRUE(Click("Ball claim"));
  EXPECT_EQ(Amount(ItemID::Ball_20), 1) << "the pop-up grants the ball";
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ItemID::Ball_20) << "and puts it in use";
  // The two waits bracket the delay after the ball's claim: still closed at 0.3 seconds, open by
  // 0.7.
  loop->RunSeconds(0.3);
  EXPECT_FALSE(SlotOpened(2));
  loop->RunSeconds(0.4);
  EXPECT_TRUE(SlotOpened(2)) << "half a second after the ball";
  ASSERT_TRUE(WaitForClaim("Reward no thanks")) << "the border drains, then no thanks shows";
  ASSERT_TRUE(Click("Reward no thanks"));
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100) << "only a pack's first reward";
  EXPECT_EQ(Amount(ItemID::Heart), hearts + 2);
  EXPECT_EQ(Amount(ItemID::Ball_20), 1) << "the ball is not paid again by the page";
  loop->RunSeconds(0.5);
  EXPECT_FALSE(Shown(&Reward()));
}

TEST_F(RewardPageScene, ClaimX2DoublesWithNewStacksAndPaysOnce) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  const std::vector<ItemStack> reward = {{ItemID::Coin, 100}};
  Reward().Show(reward, true);
  EXPECT_EQ(Reward().showOneItem->txtAmount->text, "x100");
  ASSERT_TRUE(WaitClickable("Reward claim x2"));
  ASSERT_TRUE(Click("Reward claim x2"));
  // Called directly, so the second request reaches the page even if the button no longer takes a
  // press.
  Reward().ClaimAds();  // pressed again as the video comes up: nothing more is asked
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(Amount(ItemID::Coin), coins + 200);
  // The payment is 2 x 100, but doubling the shown stacks in place would leave 200 here and change
  // the label.
  EXPECT_EQ(Reward().lstItem.front().Amount, 100) << "the shown stacks are unchanged";
  EXPECT_EQ(Reward().showOneItem->txtAmount->text, "x100");
  loop->RunSeconds(3.0);
  EXPECT_EQ(Amount(ItemID::Coin), coins + 200) << "one video, one payment";
}

TEST_F(RewardPageScene, AVideoAnswerAfterTheClaimPaysNothing) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  Reward().Show(std::vector<ItemStack>{{ItemID::Coin, 100}}, true);
  ASSERT_TRUE(WaitClickable("Reward claim x2"));
  ASSERT_TRUE(Click("Reward claim x2"));
  // The claim below must fall between the video's start and its answer, so wait until the video is
  // really on screen.
  ASSERT_TRUE(WaitFor([&] { return house->showing() != nullptr; }, 600));
  Reward().Claim();  // the page is claimed plainly while the video still plays
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100);
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100) << "the late answer belongs to a claimed showing";
}

TEST_F(RewardPageScene, AFailedVideoLeavesThePageOpen) {
  // Set before the boot: the rate goes into houseSettings, from which Install builds the network
  // of each engine made later.
  SetFillRate(engine::AdKind::Rewarded, 0.0);
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  Reward().Show(std::vector<ItemStack>{{ItemID::Coin, 100}}, true);
  ASSERT_TRUE(WaitClickable("Reward claim x2"));
  ASSERT_TRUE(Click("Reward claim x2"));
  loop->RunSeconds(6.0);  // the five-second budget runs out
  EXPECT_EQ(Amount(ItemID::Coin), coins);
  EXPECT_TRUE(Shown(&Reward()));
  ASSERT_TRUE(WaitClickable("Reward no thanks"));
  ASSERT_TRUE(Click("Reward no thanks"));
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100) << "still claimable without doubling";
}

TEST_F(RewardPageScene, ASecondShowingWaitsForTheFirstClaim) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin), hearts = Amount(ItemID::Heart);
  Reward().Show(std::vector<ItemStack>{{ItemID::Coin, 100}}, false);
  Reward().Show(std::vector<ItemStack>{{ItemID::Heart, 2}}, false);
  // Counts only the showings that wait, not the one on screen: two calls to Show give 1.
  EXPECT_EQ(Reward().Queued(), 1u);
  EXPECT_EQ(Reward().lstItem.front().ItemID, ItemID::Coin) << "the rewards on screen are kept";
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100);
  EXPECT_TRUE(Shown(&Reward())) << "the queued showing opens";
  EXPECT_EQ(Reward().lstItem.front().ItemID, ItemID::Heart);
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Heart), hearts + 2);
}

TEST_F(RewardPageScene, ASingleBallShowsOnlyItsPopUp) {
  ASSERT_TRUE(BootHome(1280, 720));
  Reward().Show(std::vector<Pack>{PackOf({{ItemID::Ball_21, 1}})}, true);
  EXPECT_FALSE(Shown(&Reward()));
  ASSERT_TRUE(Shown(&Ball()));
  EXPECT_NE(Ball().txt_Description->text.find("Wizard"), std::string::npos) << Ball().txt_Description->text;
  ASSERT_TRUE(WaitClickable("Ball claim"));
  ASSERT_TRUE(Click("Ball claim"));
  // This second press has to land, or the amount of 1 below would not prove that a repeated claim
  // grants nothing more.
  ASSERT_TRUE(Click("Ball claim")) << "pressed again while it closes";
  EXPECT_EQ(Amount(ItemID::Ball_21), 1);
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ItemID::Ball_21);
  EXPECT_FALSE(Reward().Busy());
}

TEST_F(RewardPageScene, LeavingTheSceneMidFlightStillCredits) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  Reward().Show(std::vector<ItemStack>{{ItemID::Coin, 100}}, false);
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  // Makes sure the icons are in the air; otherwise the scene change would interrupt nothing.
  ASSERT_TRUE(Shown("CollectItemIcon")) << "the icons fly to the counter";
  game::SceneGame::Existing()->LoadScene(game::SceneGame::TypeScene::Home, false);
  ASSERT_TRUE(WaitFor([&] { return !Shown("CollectItemIcon"); }, 600));
  loop->RunSeconds(2.0);
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100) << "credited at the claim, once";
  // The saved record is read as well as the live data, so a credit that never reached the save
  // would be noticed.
  game::PlayerData saved;
  ASSERT_TRUE(SavedRecord(saved));
  EXPECT_EQ(saved.GetItemStackByID(ItemID::Coin).Amount, coins + 100);
}

TEST_F(RewardPageScene, MoreRewardsThanSlotsAreAllGrantedAndReported) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  // Taken from the scene, so the test holds for whatever number of slots the page has.
  const std::size_t slots = Reward().lstItemEffect.size();
  // Must exist before Show, which writes the message looked for below.
  engine::LogCapture log;
  // One coin per stack makes the coins count the rewards: with 10 slots, 12 stacks must pay 12,
  // while paying only the visible slots would give 10.
  Reward().Show(std::vector<ItemStack>(slots + 2, ItemStack{ItemID::Coin, 1}), false);
  EXPECT_TRUE(log.Contains("RewardPage: " + std::to_string(slots + 2) + " rewards for")) << log.Text();
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Coin), coins + static_cast<int>(slots) + 2);
}

}  // namespace
