// The shop on the shipped home scene: packs taken by video (or paid in coins), disabled once
// every lasting item in them is owned, and from the video's success until the claim; the views
// bound once and redrawn at each opening.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/pages/PackView.h"
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::ItemID;
using game::ItemStack;
using game::Pack;
using game::PackView;

class ShopScene : public rewardtest::RewardScreen {
 protected:
  game::ShopCS& Open(const char* button = "btn_Shop") {
    // EXPECT instead of ASSERT, because a fatal assertion can only stand in a function that
    // returns void. A failed click is reported and the test goes on.
    EXPECT_TRUE(WaitClickable(button));
    EXPECT_TRUE(Click(button));
    shop = Live<game::ShopCS>();  // once: a lookup brings the page to the front
    return *shop;
  }
  PackView& View(int k) { return *shop->lstPackView[static_cast<std::size_t>(k)].Get(); }
  /// The view of the first pack that grants `id`.
  PackView& ViewOf(ItemID id) {
    // Goes through the views in list order and looks at every reward of each pack. Needs Open()
    // first, which sets `shop`, and falls back to view 0 after recording the failure.
    for (const auto& v : shop->lstPackView)
      for (const ItemStack& s : v->Model().lstReward)
        if (s.ItemID == id) return *v.Get();
    ADD_FAILURE() << "no pack grants " << static_cast<int>(id);
    return View(0);
  }
  // Both signs have to agree: the button takes presses and the disabling cover is hidden. One of
  // them alone already counts as disabled.
  static bool Enabled(PackView& v) { return v.btn_Buy->interactable && !v.bg_btn_disable->activeSelf(); }
  // Null until Open() runs, and tied to the scene of that boot.
  game::ShopCS* shop = nullptr;
};

TEST_F(ShopScene, TheRemoveAdsPackIsEnabledThenBoughtThenDisabled) {
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  EXPECT_FALSE(Shown(&Ui().Home()->gameObject())) << "a full-screen page";
  PackView& pack = ViewOf(ItemID::Remove_ADS);
  EXPECT_EQ(pack.txt_Name->text, Tr("remove ads"));
  EXPECT_EQ(pack.txt_Descript->text, Tr("no more ads"));
  EXPECT_EQ(pack.txt_Price->text, Tr("watch ads"));
  EXPECT_TRUE(pack.obj_ADS->activeSelf());
  ASSERT_TRUE(Enabled(pack));
  pack.Buy();
  ASSERT_TRUE(WatchVideo());
  // The reward is not granted yet at this point, so ownership alone would still leave the pack
  // enabled. The block has to hold from here until the claim makes the item owned.
  EXPECT_FALSE(Enabled(pack)) << "from the video's success until the claim";
  ASSERT_TRUE(Reward().Busy());
  EXPECT_FALSE(Reward().canx2) << "no doubling for a shop pack";
  // Calls Buy() directly, past the disabled button, so the refusal has to come from the view
  // itself: no second video may start.
  pack.Buy();  // pressed again meanwhile: nothing
  EXPECT_EQ(house->showing(), nullptr);
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Remove_ADS), 1);
  EXPECT_FALSE(Enabled(pack)) << "owned";
  loop->RunSeconds(0.3);  // the reward page goes
  ASSERT_TRUE(Click("shop close"));
  loop->RunSeconds(0.3);
  EXPECT_TRUE(Shown(&Ui().Home()->gameObject()));
  Open();
  EXPECT_FALSE(Enabled(ViewOf(ItemID::Remove_ADS))) << "still, at the next opening";
}

TEST_F(ShopScene, AFailedVideoGrantsNothing) {
  SetFillRate(engine::AdKind::Rewarded, 0.0);
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  PackView& pack = ViewOf(ItemID::Free_Heart);
  pack.Buy();
  // Long enough for a late answer to arrive; after it there must still be no reward page and no
  // item.
  loop->RunSeconds(6.0);
  EXPECT_FALSE(Reward().Busy());
  EXPECT_EQ(Amount(ItemID::Free_Heart), 0);
  EXPECT_TRUE(Enabled(pack));
  EXPECT_TRUE(Shown(shop)) << "the shop stays open";
}

TEST_F(ShopScene, ACoinPriceIsCharged) {
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  PackView& view = View(0);
  // A copy of the shipped pack with another price and reward, so the catalogue stays as it is.
  // Init binds it to the view and Show then draws the new price.
  Pack priced = view.Model();
  priced.price.type = game::Price::PriceType::Item;
  priced.price.itemStackPrice = ItemStack{ItemID::Coin, 500};
  priced.lstReward = {ItemStack{ItemID::Heart, 3}};
  view.Init(priced, shop);
  view.Show();
  EXPECT_FALSE(view.obj_ADS->activeSelf());
  // One coin below the price of 500: the notice appears, and no reward page opens.
  SetAmount(ItemID::Coin, 499);
  const int hearts = Amount(ItemID::Heart);
  view.Buy();
  EXPECT_EQ(Notice(), "Coin " + Tr("not enough"));
  EXPECT_FALSE(Reward().Busy());
  SetAmount(ItemID::Coin, 700);
  view.Buy();
  // 700 - 500 = 200, checked before the claim, while the hearts are compared only after it.
  EXPECT_EQ(Amount(ItemID::Coin), 200) << "paid before the rewards";
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Heart), hearts + 3);
}

TEST_F(ShopScene, ReopeningRedrawsWithoutRebinding) {
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  ASSERT_TRUE(shop->IsRender);
  const std::string name = View(0).Model().namePack;
  // The changed name works as a marker: if reopening bound the views again, the catalogue's pack
  // would come back in its place.
  Pack other = View(0).Model();
  other.namePack = "heart pack";
  View(0).Init(other, shop);  // as if bound to another pack
  ASSERT_TRUE(Click("shop close"));
  loop->RunSeconds(0.3);
  // Changed while the shop is closed, so the German text can only come from the redraw at the next
  // opening.
  engine->Service<engine::Localization>().SetLanguage("GERMAN");
  Open();
  EXPECT_EQ(View(0).Model().namePack, "heart pack") << "not bound again";
  EXPECT_EQ(View(0).txt_Name->text, engine->Service<engine::Localization>().Translate("heart pack"))
      << "but redrawn";
  // Guards the marker: had the shipped pack the same name, the checks above could not tell a view
  // bound again from one left alone.
  EXPECT_NE(name, "heart pack");
}

TEST_F(ShopScene, TheCountersPlusOpensTheShop) {
  ASSERT_TRUE(BootHome(1280, 720));
  Open("Plus");
  EXPECT_TRUE(Shown(shop));
}

TEST(PackRule, DisabledOnlyWhenEveryLastingItemIsOwned) {
  // Static so that the lambda below can use it without a capture; the unary plus turns it into a
  // plain function pointer, which only a lambda without captures allows. Each row replaces the
  // contents before its check.
  static std::vector<ItemID> owned;
  auto has = +[](ItemID id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); };
  auto pack = [](std::vector<ItemStack> rewards) {
    Pack p;
    p.lstReward = std::move(rewards);
    return p;
  };
  struct Row {
    Pack pack;
    std::vector<ItemID> owned;
    bool enabled;
  };
  // One lasting item not yet owned keeps a pack enabled, as with Free_Skin beside an owned
  // Free_Heart. Once all are owned it is disabled, even if coins come with it. Packs of coins
  // alone have no lasting item and stay enabled, and Free_Coins does not count as lasting even
  // when held.
  const Row rows[] = {
      {pack({{ItemID::Remove_ADS, 1}, {ItemID::Coin, 50}}), {}, true},
      {pack({{ItemID::Remove_ADS, 1}, {ItemID::Coin, 50}}), {ItemID::Remove_ADS}, false},
      {pack({{ItemID::Free_Skin, 1}, {ItemID::Free_Heart, 1}}), {ItemID::Free_Heart}, true},
      {pack({{ItemID::Free_Skin, 1}, {ItemID::Free_Heart, 1}}),
       {ItemID::Free_Heart, ItemID::Free_Skin},
       false},
      {pack({{ItemID::Coin, 300}}), {ItemID::Remove_ADS, ItemID::Free_Skin, ItemID::Free_Heart}, true},
      {pack({{ItemID::Free_Coins, 1}}), {ItemID::Free_Coins}, true},
  };
  for (const Row& r : rows) {
    owned = r.owned;
    EXPECT_EQ(PackView::Enabled(r.pack, has), r.enabled) << r.pack.lstReward.size() << " " << r.owned.size();
  }
}

}  // namespace
