// The pop-ups after a level on the shipped home scene: the rescued ball offered for a video,
// the rating prompt and the tried ball offered for sale, one after the other and once each;
// what the rescued-ball and tried-ball offers do with late, failed and repeated answers.
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "game/pages/RewardBall.h"
#include "game/services/AdsManager.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

using game::BallHelpPage;
using game::BallSuggest;
using game::ItemID;
using game::TypeHome;

class PopUps : public pagetest::PageScreen {
 protected:
  BallHelpPage& Help() { return *UI().GetPageByType<BallHelpPage>(); }
  BallSuggest& Suggest() { return *UI().GetPageByType<BallSuggest>(); }
  game::RateUsPage& Rate() { return *UI().GetPageByType<game::RateUsPage>(); }
  /// Whether a page of type T has been made and is open (without making one).
  template <class T>
  bool IsOpen() {
    for (const auto& ref : UI().lstPage)
      if (auto* p = dynamic_cast<T*>(ref.Get())) return p->gameObject().activeInHierarchy();
    return false;
  }
  /// Which of the three pop-ups are open now: help, rate, suggestion, 1 for open.
  std::string Open3() {
    std::string s;
    s += IsOpen<BallHelpPage>() ? '1' : '0';
    s += IsOpen<game::RateUsPage>() ? '1' : '0';
    s += IsOpen<BallSuggest>() ? '1' : '0';
    return s;
  }
  /// A ball sold for coins that the player does not own.
  ItemID CoinBall(int skip = 0) {
    for (const auto& d : Data().LstBall())
      if (d.price.type == game::Price::PriceType::Item && Amount(d.itemID) == 0 && skip-- == 0)
        return d.itemID;
    ADD_FAILURE() << "no ball for sale";
    return ItemID::Ball_1;
  }
  ItemID PricedAs(game::Price::PriceType type) {
    for (const auto& d : Data().LstBall())
      if (d.price.type == type) return d.itemID;
    ADD_FAILURE() << "no such ball";
    return ItemID::None;
  }
  std::string Notice() { return game::TextNotify::Existing()->txt_Notify->text; }
};

TEST_F(PopUps, AfterALevelTheRescuedBallThenTheRatingThenTheTriedBallEachOnce) {
  ASSERT_TRUE(BootHome(1280, 720));
  const ItemID tried = CoinBall();
  // A caged ball freed, a rating milestone (the 36th level won for the first time), a tried ball.
  Manager().BallHelp = ItemID::Ball_9;
  Data().PlayerData().GetThemeSaveByTheme(game::Theme::GrassField)->Level = 36;
  Data().PlayerData().SetIndexBallUse(tried);
  Present(TypeHome::Win, 35, 0);
  loop->RunSeconds(0.5);
  ASSERT_EQ(Open3(), "100") << "the rescued ball first";
  EXPECT_EQ(Help().itemID, ItemID::Ball_9);
  ASSERT_TRUE(Tap(Help().btn_NoThanks));
  loop->RunSeconds(0.5);
  ASSERT_EQ(Open3(), "010") << "then the rating";
  ASSERT_TRUE(Tap(Rate().btn_Close));
  loop->RunSeconds(0.5);
  ASSERT_EQ(Open3(), "001") << "then the tried ball";
  EXPECT_EQ(Suggest().ballID, tried);
  EXPECT_FALSE(Suggest().btn_NoThanks->gameObject().activeSelf()) << "No thanks waits for its ring";
  loop->RunSeconds(3.0);
  ASSERT_TRUE(Suggest().btn_NoThanks->gameObject().activeSelf());
  ASSERT_TRUE(Tap(Suggest().btn_NoThanks));
  EXPECT_EQ(Open3(), "000");
  EXPECT_TRUE(Home().lstActionPopup.empty());
  // Late taps on closed pages open nothing again.
  Help().NoThansk();
  Rate().OnClose();
  Suggest().OnClose();
  loop->RunFrames(3);
  EXPECT_EQ(Open3(), "000");
  EXPECT_EQ(Amount(ItemID::Ball_9), 0) << "declined";
  EXPECT_EQ(Amount(tried), 0);
}

TEST_F(PopUps, TheRescuedBallComesWithTheVideoAndIsPutInUse) {
  UseVideos();
  ASSERT_TRUE(BootHome(1280, 720));
  Manager().BallHelp = ItemID::Ball_9;
  Present(TypeHome::Lose, 3, 0);
  loop->RunSeconds(0.5);
  ASSERT_TRUE(Help().gameObject().activeSelf());
  ASSERT_TRUE(Tap(Help().btn_get));
  ASSERT_TRUE(WatchVideo());
  EXPECT_FALSE(Help().gameObject().activeSelf());
  // The ball-reward pop-up presents it; its claim hands it over.
  loop->RunSeconds(0.5);
  game::RewardBall* pop = UI().RewardBall();
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->gameObject().activeInHierarchy());
  EXPECT_EQ(Amount(ItemID::Ball_9), 0) << "not before the claim";
  ASSERT_TRUE(Tap(pop->btn_Claim));
  EXPECT_EQ(Amount(ItemID::Ball_9), 1);
  EXPECT_EQ(Data().PlayerData().IndexBall, ItemID::Ball_9);
}

TEST_F(PopUps, AFailedVideoGoesOnAndALateAnswerIsIgnored) {
  UseVideos();
  ASSERT_TRUE(BootHome(1280, 720));
  int next = 0;
  // No video to be had: after the wait the page closes and the queue goes on, once.
  house->SetFillRate(engine::AdKind::Rewarded, 0.0);
  game::AdsManager::Instance()->RequestRewarded();
  loop->RunFrames(5);
  Help().Show(ItemID::Ball_9, [&] { ++next; });
  Help().GetSkin();
  ASSERT_TRUE(WaitFor([&] { return next > 0; }, 900));
  EXPECT_EQ(next, 1);
  EXPECT_FALSE(Help().gameObject().activeSelf());
  EXPECT_EQ(Amount(ItemID::Ball_9), 0);

  // A video still playing when the page is declined: its answer finds the offer over.
  house->SetFillRate(engine::AdKind::Rewarded, 1.0);
  game::AdsManager::Instance()->RequestRewarded();
  loop->RunFrames(5);
  next = 0;
  Help().Show(ItemID::Ball_9, [&] { ++next; });
  Help().GetSkin();
  ASSERT_TRUE(WaitFor([&] { return house->showing() != nullptr; }, 600));
  Help().NoThansk();
  EXPECT_EQ(next, 1);
  ASSERT_TRUE(WatchVideo());
  loop->RunSeconds(1.0);
  EXPECT_EQ(next, 1) << "the queue went on once";
  EXPECT_EQ(Amount(ItemID::Ball_9), 0) << "nothing given for an offer already declined";
  EXPECT_FALSE(Help().gameObject().activeSelf());
}

TEST_F(PopUps, TheTriedBallIsSoldForItsCoinsOnlyAndTheQueueGoesOnOnce) {
  ASSERT_TRUE(BootHome(1280, 720));
  const ItemID ball = CoinBall();
  const game::ItemData& data = *Data().GetItemDataByID(ball);
  int next = 0;
  Suggest().Show(ball, [&] { ++next; });
  EXPECT_TRUE(Suggest().gameObject().activeSelf());
  std::string sentence = engine->Service<engine::Localization>().Translate("do you want to buy ball");
  sentence.replace(sentence.find("{Ball_Name}"), 11, data.itemName);
  EXPECT_EQ(Suggest().txtDescription->text, sentence);
  EXPECT_EQ(Suggest().txtPrice->text, data.price.GetTextPrice(engine->Service<engine::Localization>()));

  // Too poor: the notice; the page and its ring go on as they were.
  Data().PlayerData().AddItem(game::ItemStack{ItemID::Coin, -Amount(ItemID::Coin)});
  loop->RunSeconds(1.0);
  const float ring = Suggest().backGroundCountDown->fillAmount;
  ASSERT_TRUE(Tap(Suggest().btn_Buy));
  EXPECT_EQ(Notice(), "Coin not enough");
  EXPECT_TRUE(Suggest().gameObject().activeSelf());
  EXPECT_FALSE(Suggest().btn_NoThanks->gameObject().activeSelf());
  EXPECT_LT(Suggest().backGroundCountDown->fillAmount, ring) << "the ring keeps draining";
  EXPECT_EQ(next, 0);

  // Paid: the ball is owned and in use; the queue goes on once.
  Data().PlayerData().AddItem(game::ItemStack{ItemID::Coin, data.price.itemStackPrice.Amount});
  ASSERT_TRUE(Tap(Suggest().btn_Buy));
  EXPECT_EQ(Amount(ItemID::Coin), 0);
  EXPECT_EQ(Amount(ball), 1);
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ball);
  EXPECT_FALSE(Suggest().gameObject().activeSelf());
  EXPECT_EQ(next, 1);
  Suggest().OnClose();
  Suggest().BuyBall();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(Amount(ball), 1);

  // Not offered at all (the queue goes on at once): an owned ball, an unknown one, and balls
  // whose price is not coins (they would cost nothing here).
  for (ItemID id : {ball, ItemID::None, ItemID::Remove_ADS, PricedAs(game::Price::PriceType::ADS),
                    PricedAs(game::Price::PriceType::Spin), PricedAs(game::Price::PriceType::Daily)}) {
    SCOPED_TRACE(static_cast<int>(id));
    next = 0;
    Suggest().Show(id, [&] { ++next; });
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(Suggest().gameObject().activeSelf());
    EXPECT_EQ(Amount(id), id == ball ? 1 : 0);
  }
}

TEST_F(PopUps, TheOfferFollowsALanguagePickedWhileItIsOpen) {
  ASSERT_TRUE(BootHome(1280, 720));
  const ItemID ball = CoinBall();
  Suggest().Show(ball, [] {});
  engine->Service<engine::Localization>().SetLanguage("GERMAN");
  loop->RunFrames(2);
  std::string sentence =
      engine->Service<engine::Localization>().TranslateIn("do you want to buy ball", "GERMAN");
  sentence.replace(sentence.find("{Ball_Name}"), 11, Data().GetItemDataByID(ball)->itemName);
  EXPECT_EQ(Suggest().txtDescription->text, sentence);
}

}  // namespace
