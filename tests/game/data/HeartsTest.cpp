// Out of hearts: the play button only says so and no level starts. With the game closed
// while the clock moves on past the refill intervals, the next launch finds the hearts back.
#include "engine/ui/Text.h"
#include "game/data/CountHeartTime.h"
#include "game/ui/TextNotify.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;

class Hearts : public scenario::Scenario {};

TEST_F(Hearts, NoHeartsNoLevelThenRefilledWhileTheGameWasClosed) {
  ASSERT_TRUE(Boot());
  ASSERT_EQ(Amount(ItemID::Free_Heart), 0);
  // Every heart spent (as after six lost levels).
  Data().PlayerData().AddItem(game::ItemStack(ItemID::Heart, -Amount(ItemID::Heart)));
  ASSERT_EQ(Amount(ItemID::Heart), 0);
  game::CountHeartTime* count = game::CountHeartTime::Existing();
  ASSERT_NE(count, nullptr);
  const int interval = count->timeCountDown;
  ASSERT_GT(interval, 0);

  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  game::TextNotify* notify = game::TextNotify::Existing();
  ASSERT_NE(notify, nullptr);
  EXPECT_TRUE(notify->IsShowing());
  ASSERT_TRUE(notify->txt_Notify);
  EXPECT_EQ(notify->txt_Notify->text, "Dont Enough Heart");
  loop->RunSeconds(2.0);
  EXPECT_EQ(Scene(), "Home") << "no level starts without a heart";
  EXPECT_EQ(Manager().CurMap.Get(), nullptr);
  EXPECT_EQ(Amount(ItemID::Heart), 0);

  // Saved, closed; the clock moves on past six intervals; launched again.
  loop->RunSeconds(1.5);
  Close();
  OpenStore();
  clock->Advance(static_cast<std::int64_t>(interval) * game::CountHeartTime::kMaxHeart + 1);
  ASSERT_TRUE(Boot());
  loop->RunFrames(5);
  EXPECT_EQ(Amount(ItemID::Heart), game::CountHeartTime::kMaxHeart);

  // And they play again: a tap starts the level and pays one.
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  EXPECT_EQ(Amount(ItemID::Heart), game::CountHeartTime::kMaxHeart - 1);
  EXPECT_TRUE(WaitForLevel());
}

}  // namespace
