// Looks at the reward pages drawn by the software back end at 16:9 (and the spin page at 4:3),
// saved as PNG into $BQ_HOME_SHOTS when set, else the temporary folder: the reward page with a
// ball among three packs, the ball pop-up, the lucky spin at rest and mid-turn, the daily reward
// and the shop.
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::ItemID;
using game::ItemStack;

class RewardShot : public rewardtest::RewardScreen {};

TEST_F(RewardShot, EveryPage) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  const auto& wheel = Data().LstWheelReward();

  ASSERT_TRUE(Click("btn_Spine"));
  Wait(0.6);
  render->DrawFrame();
  Save("spin_page");
  ASSERT_TRUE(Click("btn_SpineFree"));
  Wait(0.8);
  render->DrawFrame();
  Save("spin_mid_turn");
  Wait(4.5);  // the turn and the flashes
  ASSERT_TRUE(Reward().Busy());
  Wait(1.0);
  render->DrawFrame();
  Save("reward_one");
  Reward().Claim();
  Wait(0.5);

  Reward().Show(std::vector<game::Pack>{wheel[0], wheel[5], wheel[4]}, true);
  Wait(0.8);
  render->DrawFrame();
  Save("reward_ball");
  ASSERT_TRUE(Shown(&Ball()));
  Ball().Claim();
  Wait(2.0);
  ASSERT_TRUE(Shown("Reward claim x2"));
  Wait(1.2);
  render->DrawFrame();
  Save("reward_page");
  Reward().Claim();
  Wait(0.5);
  ASSERT_TRUE(Click("Spin close"));
  Wait(0.5);

  ASSERT_TRUE(Click("btn_DailyReward"));
  Wait(0.6);
  render->DrawFrame();
  Save("daily_page");
  ASSERT_TRUE(Click("daily reward close"));
  Wait(0.5);

  Data().PlayerData().AddItem(ItemStack{ItemID::Free_Heart, 1});
  ASSERT_TRUE(Click("btn_Shop"));
  Wait(0.6);
  render->DrawFrame();
  Save("shop_page");

  ASSERT_TRUE(BootHome(1024, 768));
  ASSERT_TRUE(AttachRenderer(1024, 768));
  ASSERT_TRUE(Click("btn_Spine"));
  Wait(0.6);
  render->DrawFrame();
  Save("spin_page_4x3");
}

}  // namespace
