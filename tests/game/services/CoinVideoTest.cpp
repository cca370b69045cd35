// A win, then the coins doubled by watching a rewarded video on the house network (always
// fills, at once).
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAds.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;
using game::TypeHome;

class CoinVideo : public scenario::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    device = std::make_shared<scenario::OnlineDevice>();  // for the engines booted from here
  }
  /// A house network that fills at once and plays one-second videos.
  void Install(engine::Engine& e) override {
    Scenario::Install(e);
    engine::HouseAdSettings s = engine::HouseAdNetwork::Defaults();
    s.fillRate = {1.0, 1.0, 1.0};
    s.loadSeconds = 0.0;
    s.failSeconds = 0.0;
    s.showFailRate = 0.0;
    s.videoSeconds = 1.0;
    s.interstitialCloseAfter = 0.5;
    house = std::make_shared<engine::HouseAdNetwork>(e, s);
    e.SetService<engine::AdNetwork>(house);
  }
  std::shared_ptr<engine::HouseAdNetwork> house;
};

TEST_F(CoinVideo, WinThenTheVideoDoublesTheCoins) {
  ASSERT_TRUE(Boot());
  const int coins = Amount(ItemID::Coin);
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  PlayReplay(ReadReplay("levels/grassfield/00.replay"));
  ASSERT_EQ(Manager().HomeType, TypeHome::Win);
  const int earned = Manager().CoinInGame;
  ASSERT_GT(earned, 0);
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  ASSERT_EQ(Amount(ItemID::Coin), coins + earned);

  ASSERT_TRUE(WaitClickable("btn_Coinx2")) << "a win with coins offers them twice";
  ASSERT_TRUE(Click("btn_Coinx2"));
  ASSERT_TRUE(WaitFor([&] { return house->showing() != nullptr; }, 600)) << "the video shows";
  // Watched to its end (one second here), then closed as a player would.
  loop->RunSeconds(2.0);
  ASSERT_TRUE(WaitFor([&] { return house->PressClose(); }, 1200)) << "the video can be closed after its end";
  EXPECT_TRUE(WaitFor([&] { return Amount(ItemID::Coin) == coins + 2 * earned; }, 600))
      << "coins " << Amount(ItemID::Coin) << ", expected " << coins + 2 * earned;
  loop->RunSeconds(2.0);
  EXPECT_EQ(Amount(ItemID::Coin), coins + 2 * earned) << "paid once";
}

}  // namespace
