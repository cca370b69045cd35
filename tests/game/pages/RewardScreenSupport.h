#pragma once
// The shipped home scene with the reward pages: the house ad network filling at once (videos of
// one second), a network connection, the test clock at 10:00 on a Saturday and the seeded random
// source. Videos are watched to their end and closed as a player would.
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/pages/DailyRewardPage.h"
#include "game/pages/HomeCS.h"
#include "game/pages/RewardBall.h"
#include "game/pages/RewardPage.h"
#include "game/pages/ShopCS.h"
#include "game/pages/SpinPage.h"
#include "game/pages/UIManager.h"
#include "game/pages/WheelController.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace rewardtest {

class RewardScreen : public hometest::HomeScreen {
 protected:
  /// Every engine made is online, with a house network that fills at once.
  void Install(engine::Engine& e) override {
    HomeScreen::Install(e);
    e.SetService<engine::Device>(std::make_shared<scenario::OnlineDevice>());
    house = std::make_shared<engine::HouseAdNetwork>(e, houseSettings);
    e.SetService<engine::AdNetwork>(house);
  }
  /// How often the house network fills `kind`, now and in every engine made later.
  void SetFillRate(engine::AdKind kind, double rate) {
    houseSettings.fillRate[static_cast<int>(kind)] = rate;
    if (house) house->SetFillRate(kind, rate);
  }
  static engine::HouseAdSettings InstantHouseAds() {
    engine::HouseAdSettings s = engine::HouseAdNetwork::Defaults();
    s.fillRate = {1.0, 1.0, 1.0};
    s.loadSeconds = 0.0;
    s.failSeconds = 0.0;
    s.showFailRate = 0.0;
    s.videoSeconds = 1.0;
    s.interstitialCloseAfter = 0.5;
    return s;
  }
  void TearDown() override {
    Close();
    HomeScreen::TearDown();
  }

  game::UIManager& Ui() { return *game::UIManager::Existing(); }
  game::RewardPage& Reward() { return *Ui().RewardPage(); }
  game::RewardBall& Ball() { return *Ui().RewardBall(); }
  template <class T>
  T* Live() {
    return Ui().GetPageByType<T>();
  }
  bool Shown(engine::Component* c) const { return c != nullptr && c->gameObject().activeInHierarchy(); }
  bool Shown(const engine::GameObject* go) const { return go != nullptr && go->activeInHierarchy(); }
  bool Shown(const char* name) const { return engine->Find(name) != nullptr; }
  std::string Notice() {
    game::TextNotify* n = game::TextNotify::Existing();
    return n && n->IsShowing() ? n->txt_Notify->text : std::string();
  }
  std::string Tr(const char* term) { return engine->Service<engine::Localization>().Translate(term); }
  game::SpinSave& Spin() { return Data().PlayerData().SpineSave; }
  game::DailyRewardSave& Daily() { return Data().PlayerData().DailyRewardSave; }
  void SetAmount(game::ItemID id, int amount) {
    Data().PlayerData().AddItem(game::ItemStack{id, amount - Amount(id)});
  }

  /// Runs `seconds` of game at 12 frames a second: a drawn frame is slow, and the pages' tweens,
  /// waits and delayed calls follow time, not frames.
  void Wait(double seconds) {
    const int fps = engine->time().targetFrameRate;
    engine->time().targetFrameRate = 12;
    loop->RunSeconds(seconds);
    engine->time().targetFrameRate = fps;
  }
  /// Waits for the video to show, watches it to its end and closes it.
  ::testing::AssertionResult WatchVideo() {
    if (!WaitFor([&] { return house->showing() != nullptr; }, 600))
      return ::testing::AssertionFailure() << "no video showed";
    loop->RunSeconds(1.5);
    if (!house->PressClose()) return ::testing::AssertionFailure() << "the video could not be closed";
    loop->RunFrames(5);
    return ::testing::AssertionSuccess();
  }
  /// Waits until the reward page has its claim buttons (the opening ended).
  ::testing::AssertionResult WaitForClaim(const char* button, std::uint64_t frames = 1200) {
    return WaitClickable(button, frames);
  }

  engine::HouseAdSettings houseSettings = InstantHouseAds();
  std::shared_ptr<engine::HouseAdNetwork> house;
};

}  // namespace rewardtest
