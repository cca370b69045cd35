// The skin page on the shipped home scene: every ball in rows of three, the kept selection, the
// in-use and not-owned marks following every change of the ball in use, buying, trying by
// video, using with Free_Skin (kept over a restart), and the prices that are won elsewhere.
#include <cctype>
#include <set>

#include "engine/render/Figure.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiEffects.h"
#include "game/pages/GroupSkinView.h"
#include "game/pages/SkinBallView.h"
#include "game/pages/SkinCell.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

using game::ItemID;
using game::SkinCell;
using game::SkinPage;
using pagetest::Page;

TEST(SkinPageRules, RowsOfThree) {
  // The division rounds up: 24 balls fill 8 rows, the 25th starts a ninth, and no balls give no
  // rows.
  const std::pair<int, int> cases[] = {{24, 8}, {25, 9}, {3, 1}, {1, 1}, {0, 0}};
  for (const auto& [balls, rows] : cases) EXPECT_EQ(SkinPage::RowCount(balls), rows) << balls;
}

class SkinScene : public pagetest::PageScreen {
 protected:
  // The member hides the imported name Page in this class, yet Page::Skins still works: a name in
  // front of :: is looked up among types and namespaces only.
  SkinPage& Page() { return *UI().GetPageByType<SkinPage>(); }
  game::SkinBallView& View() { return *Page().ballview.Get(); }
  /// The drawn cell of `ball`, or null.
  SkinCell* Cell(ItemID ball) {
    // Collected anew at each call from the scroller's children, so the answer follows the grid as
    // it stands now. A ball without a cell there gives null, which callers have to expect.
    std::vector<SkinCell*> cells;
    Page().myScroller->gameObject().GetComponentsInChildren<SkinCell>(cells);
    for (SkinCell* c : cells)
      if (c->model.itemID == ball) return c;
    return nullptr;
  }
  /// The first ball of the catalogue sold for coins that the player does not own.
  const game::ItemData& ForSale(int skip = 0) {
    // The order of the conditions matters: `skip` is counted down only for a ball that is sold for
    // coins and not owned. ForSale(1) thus returns the second match. The reference points into the
    // catalogue, and the answer changes as soon as a ball is bought.
    for (const auto& d : Data().LstBall())
      if (d.price.type == game::Price::PriceType::Item && Amount(d.itemID) == 0 && skip-- == 0) return d;
    ADD_FAILURE() << "no ball for sale";
    return Data().LstBall().front();
  }
  // Null when no ball has this kind of price, so callers check it before use.
  const game::ItemData* PricedAs(game::Price::PriceType type) {
    for (const auto& d : Data().LstBall())
      if (d.price.type == type) return &d;
    return nullptr;
  }
  void OpenSkins() {
    // A fatal assertion leaves only this helper, not the calling test, which then goes on to its
    // own checks.
    ASSERT_NE(Open(Page::Skins), nullptr);
    loop->RunSeconds(0.6);
  }
  void SetCoins(int n) {
    // Adds the difference, which is negative when the player holds more than `n`: with 500 coins
    // and n = 200 it adds -300.
    Data().PlayerData().AddItem(game::ItemStack{ItemID::Coin, n - Amount(ItemID::Coin)});
  }
  std::string Notice() { return game::TextNotify::Existing()->txt_Notify->text; }
  // False also when the ball has no drawn cell, so an expected false says less than an expected
  // true. The same goes for LockMark, which reads index 1 of the same status display.
  bool InUseMark(ItemID ball) { return Cell(ball) && Cell(ball)->objStatus->CheckActiveByIndex(0); }
  bool LockMark(ItemID ball) { return Cell(ball) && Cell(ball)->objStatus->CheckActiveByIndex(1); }
};

TEST_F(SkinScene, TwentyFourBallsInEightRowsAndTheBallInUseSelected) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_EQ(Data().LstBall().size(), 24u);
  OpenSkins();
  EXPECT_EQ(Page().myScroller->cellCount(), 8);
  EXPECT_EQ(Page().lstBallShop.size(), 24u);
  ASSERT_NE(Cell(ItemID::Ball_0), nullptr);
  EXPECT_EQ(Page().curItemID, ItemID::Ball_0) << "with nothing kept the first cell is selected";
  EXPECT_TRUE(Cell(ItemID::Ball_0)->objSelect->activeSelf());
  EXPECT_TRUE(InUseMark(ItemID::Ball_0));
  EXPECT_TRUE(LockMark(ItemID::Ball_1));
  EXPECT_EQ(View().txt_Name->text, "Sunny");
  // The button group has one face per state: 0 for buy and try, 1 for use, 2 for the ball in use.
  // The other tests here rely on the same indices.
  EXPECT_TRUE(View().objButton->CheckActiveByIndex(2)) << "the ball in use shows its mark";
  // Each cell greets with one of its two clips, in its ball's skin; over the grid both appear.
  std::set<std::string> clips;
  // The first six balls are the first two rows of the grid, where the page opens.
  for (ItemID b :
       {ItemID::Ball_0, ItemID::Ball_1, ItemID::Ball_2, ItemID::Ball_3, ItemID::Ball_4, ItemID::Ball_5}) {
    SkinCell* c = Cell(b);
    ASSERT_NE(c, nullptr);
    // Null when there is no skeleton yet or its track 0 is empty; the assertion stops before the
    // name is read.
    const engine::TrackEntry* t = c->anim->skeleton() ? c->anim->skeleton()->current(0) : nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->name() == "Hello_I" || t->name() == "Hello_II") << t->name();
    EXPECT_TRUE(t->loop);
    // The skin is looked up by the ball's number written as text, not by its item id.
    EXPECT_EQ(c->anim->skeleton()->skin(), std::to_string(c->model.BallID));
    clips.insert(t->name());
  }
  // The set drops repeats, so six cells give 2 only if both names occurred.
  EXPECT_EQ(clips.size(), 2u) << "both greetings are drawn (seeded, so this is stable)";
}

TEST_F(SkinScene, TheSelectionIsKeptBetweenOpenings) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSkins();
  ASSERT_TRUE(Tap(Cell(ItemID::Ball_4)->btn_Select));
  EXPECT_EQ(Page().curItemID, ItemID::Ball_4);
  EXPECT_FALSE(Cell(ItemID::Ball_0)->objSelect->activeSelf()) << "one frame at a time";
  ASSERT_TRUE(Tap(Page().btn_Close));
  EXPECT_FALSE(Page().gameObject().activeSelf());
  OpenSkins();
  EXPECT_EQ(Page().curItemID, ItemID::Ball_4);
  EXPECT_TRUE(Cell(ItemID::Ball_4)->objSelect->activeSelf());
  // The large view must follow the kept selection too, not only the frame in the grid.
  EXPECT_EQ(View().idBall, ItemID::Ball_4);
}

TEST_F(SkinScene, BuyingWithExactlyThePriceMovesTheInUseMark) {
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSkins();
  const game::ItemData& ball = ForSale();
  // The exact price is the edge case: the ball must be affordable, and 0 coins remain.
  SetCoins(ball.price.itemStackPrice.Amount);
  ASSERT_TRUE(Tap(Cell(ball.itemID)->btn_Select));
  EXPECT_TRUE(View().objButton->CheckActiveByIndex(0)) << "buy and try";
  EXPECT_EQ(View().txt_Price->text, ball.price.GetTextPrice(engine->Service<engine::Localization>()));
  EXPECT_TRUE(View().bgButtonBuy->CheckActiveByIndex(0)) << "the price can be paid";
  // Drops the events of the boot and the opening, so the whole list can be compared with the
  // single purchase.
  analytics->events.clear();
  ASSERT_TRUE(Tap(View().btn_Buy));
  EXPECT_EQ(Amount(ItemID::Coin), 0);
  EXPECT_EQ(Amount(ball.itemID), 1);
  EXPECT_EQ(Data().PlayerData().IndexBall, ball.itemID);
  EXPECT_TRUE(InUseMark(ball.itemID));
  EXPECT_FALSE(InUseMark(ItemID::Ball_0)) << "the previous ball lost its mark";
  // Ball_0 loses the in-use mark but is still owned, so the not-owned mark must not take its
  // place.
  EXPECT_FALSE(LockMark(ItemID::Ball_0));
  EXPECT_TRUE(View().objButton->CheckActiveByIndex(2));
  std::string upper = ball.itemName;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(analytics->events, std::vector<std::string>{"BUY_" + upper});

  // The next one is out of reach: the grey button, the notice, nothing bought.
  const game::ItemData& next = ForSale();
  ASSERT_TRUE(Tap(Cell(next.itemID)->btn_Select));
  // The purchase above left 0 coins, so any ball with a price is now too dear. ForSale() returns a
  // different ball here because the first one is now owned.
  EXPECT_TRUE(View().bgButtonBuy->CheckActiveByIndex(1));
  ASSERT_TRUE(Tap(View().btn_Buy));
  EXPECT_EQ(Notice(), "Coin not enough");
  EXPECT_EQ(Amount(next.itemID), 0);
}

TEST_F(SkinScene, FreeSkinUsesAnyBallAndTheChoiceSurvivesARestart) {
  ASSERT_TRUE(BootHome(1280, 720));
  // Given before the page opens, so the cells are drawn for the first time with it in effect.
  Data().PlayerData().AddItem(game::ItemStack{ItemID::Free_Skin, 1});
  OpenSkins();
  for (ItemID b : {ItemID::Ball_1, ItemID::Ball_2, ItemID::Ball_5}) EXPECT_FALSE(LockMark(b));
  const game::ItemData ball = ForSale(2);  // a copy: the catalogue goes with the engine
  ASSERT_TRUE(Tap(Cell(ball.itemID)->btn_Select));
  EXPECT_TRUE(View().objButton->CheckActiveByIndex(1)) << "use, not buy";
  ASSERT_TRUE(Tap(View().btn_Use));
  EXPECT_EQ(Data().PlayerData().IndexBall, ball.itemID);
  // IndexBall belongs to the saved record, while IdBallIDTry sits in the data of the current run.
  // Only the first may change here, or the choice would be lost at the restart.
  EXPECT_EQ(Data().TurnData().IdBallIDTry, ItemID::None) << "kept like an owned ball, not as a try";
  EXPECT_TRUE(InUseMark(ball.itemID));
  loop->RunSeconds(1.5);  // saved within a second
  ASSERT_TRUE(BootHome(1280, 720));
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ball.itemID);
}

TEST_F(SkinScene, ATriedBallIsInUseUntilTheNextStart) {
  UseVideos();
  ASSERT_TRUE(BootHome(1280, 720));
  OpenSkins();
  const game::ItemData ball = ForSale();  // copies: the catalogue goes with the engine
  const game::ItemData other = ForSale(1);
  ASSERT_TRUE(Tap(Cell(ball.itemID)->btn_Select));
  analytics->events.clear();
  ASSERT_TRUE(Tap(View().btn_Try));
  // While the video plays the player looks at another ball: the one asked for is tried.
  Page().OnSelect(Cell(other.itemID));
  ASSERT_TRUE(WatchVideo());
  // IndexBallUse() gives the tried ball precedence, while IndexBall keeps the ball the player
  // really chose.
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ball.itemID);
  EXPECT_EQ(Data().TurnData().IdBallIDTry, ball.itemID);
  EXPECT_EQ(Data().PlayerData().IndexBall, ItemID::Ball_0);
  EXPECT_TRUE(InUseMark(ball.itemID));
  ASSERT_FALSE(analytics->events.empty());
  // rfind with start position 0 can match only at the beginning, so this tests for the prefix.
  EXPECT_EQ(analytics->events.back().rfind("TRY_", 0), 0u);
  // Gives the record time to be saved before the restart; a try written into it by mistake would
  // then show up below.
  loop->RunSeconds(1.5);
  ASSERT_TRUE(BootHome(1280, 720));
  EXPECT_EQ(Data().PlayerData().IndexBallUse(), ItemID::Ball_0) << "a try lasts one run";
}

TEST_F(SkinScene, PricesWonElsewhereOpenTheirPagesAndVideoPricesCannotBeBoughtHere) {
  ASSERT_TRUE(BootHome(1280, 720));
  const std::string cannot = engine->Service<engine::Localization>().Translate("can't buy");
  const int coins = Amount(ItemID::Coin);
  struct Case {
    game::Price::PriceType type;
    std::string page;  // the page the price is won on; none: the notice, and the skin page stays
  };
  for (const Case& c :
       {Case{game::Price::PriceType::Spin, "SpinPage"},
        Case{game::Price::PriceType::Daily, "DailyRewardPage"}, Case{game::Price::PriceType::ADS, ""}}) {
    SCOPED_TRACE(c.page);
    // Opened in every round, because the prize page of the round before has taken the place of the
    // skins.
    OpenSkins();
    const game::ItemData* d = PricedAs(c.type);
    ASSERT_NE(d, nullptr);
    // Goes straight to the large view, so the ball's cell need not be among the drawn ones.
    View().Show(d->itemID);
    EXPECT_TRUE(View().objButton->CheckActiveByIndex(0));
    EXPECT_EQ(View().txt_Price->text, d->price.GetTextPrice(engine->Service<engine::Localization>()));
    ASSERT_TRUE(Tap(View().btn_Buy));
    loop->RunFrames(2);
    EXPECT_EQ(Amount(d->itemID), 0);
    EXPECT_EQ(Amount(ItemID::Coin), coins);
    if (c.page.empty()) {
      EXPECT_EQ(Notice(), cannot);
      EXPECT_TRUE(Page().gameObject().activeSelf());
      continue;
    }
    game::PageBase* prize = game::UIManager::Existing()->GetPageByTypeName(c.page);
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->gameObject().activeInHierarchy()) << "its page opens";
    EXPECT_FALSE(Page().gameObject().activeSelf()) << "in place of the skins";
    // Closed by hand so that the next round opens the skins without this page in the way.
    prize->gameObject().SetActive(false);
    loop->RunSeconds(0.3);
  }
}

}  // namespace
