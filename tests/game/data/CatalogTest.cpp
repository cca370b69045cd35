// The catalogue files as shipped, and broken ones.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"
#include "tests/game/GameTestSupport.h"

using game::ItemID;
using game::Price;

namespace {

// Checks the shipped catalogue's counts, ids and references, how broken input is refused, and how
// prices are shown and paid. The shipped data is reached through Launch, which returns the data
// manager, while the broken texts go straight to LoadText on a separate Catalog. The price test
// makes its purchases against one player record, so their order matters.
class CatalogTest : public gametest::GameWorld {};

TEST_F(CatalogTest, TheShippedCatalogueLoadsCleanly) {
  // Must exist before Launch, or messages logged during loading would be missed.
  engine::LogCapture log;
  auto& dm = Launch();
  EXPECT_FALSE(log.Contains("catalogue:")) << log.Text();
  const auto& balls = dm.LstBall();
  ASSERT_EQ(balls.size(), 24u);
  std::set<Price::PriceType> kinds;
  for (int n = 0; n < 24; ++n) {
    // List position, item id and BallID have to agree: entry 5 holds BallItem(5) and BallID 5.
    EXPECT_EQ(balls[n].itemID, game::BallItem(n));
    EXPECT_EQ(balls[n].BallID, n);
    EXPECT_FALSE(balls[n].itemName.empty());
    kinds.insert(balls[n].price.type);
    if (balls[n].price.type == Price::PriceType::Item) {
      EXPECT_EQ(balls[n].price.itemStackPrice.ItemID, ItemID::Coin);
      EXPECT_GE(balls[n].price.itemStackPrice.Amount, 300);
      EXPECT_LE(balls[n].price.itemStackPrice.Amount, 5000);
    }
  }
  // Comparing whole sets demands that each of these four kinds is used by at least one ball and
  // that no other kind appears.
  EXPECT_EQ(kinds, (std::set<Price::PriceType>{Price::PriceType::Item, Price::PriceType::ADS,
                                               Price::PriceType::Spin, Price::PriceType::Daily}));
  EXPECT_EQ(dm.LstPackDaily().size(), 7u);
  EXPECT_FALSE(dm.LstPackShop().empty());
  // Every item a pack grants has a definition a page can show.
  for (const auto* packs : {&dm.LstPackShop(), &dm.LstPackDaily(), &dm.LstWheelReward()})
    for (const auto& pack : *packs)
      for (const auto& r : pack.lstReward) EXPECT_NE(dm.GetItemDataByID(r.ItemID), nullptr) << int(r.ItemID);
  for (ItemID id : {ItemID::Coin, ItemID::Heart, ItemID::Remove_ADS, ItemID::Free_Heart, ItemID::Free_Skin})
    EXPECT_NE(dm.GetItemDataByID(id), nullptr) << int(id);
}

TEST_F(CatalogTest, TheWheelHasTheSlotsTheSpinRulesNeed) {
  const auto& wheel = Launch().LstWheelReward();
  // Stops the test on a wrong size, so the fixed indexes up to 6 below stay in range.
  ASSERT_EQ(wheel.size(), 8u);
  // Entry 2 replaces slots of owned balls, so it must not be a ball itself; entries 3 and
  // 5 are the balls given on the 50th and 150th spin; entry 6 is the 10th spin's prize.
  EXPECT_FALSE(game::Extentions::IsBall(wheel[2].lstReward.at(0).ItemID));
  EXPECT_TRUE(game::Extentions::IsBall(wheel[3].lstReward.at(0).ItemID));
  EXPECT_TRUE(game::Extentions::IsBall(wheel[5].lstReward.at(0).ItemID));
  EXPECT_FALSE(game::Extentions::IsBall(wheel[6].lstReward.at(0).ItemID));
}

struct BrokenCase {
  const char* what;
  const char* text;
  // A part of the expected error text, looked for as a substring.
  const char* message;
};
class BrokenCatalogue : public CatalogTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogue, GivesAClearErrorAndChangesNothing) {
  game::Catalog c;
  // One ball is put in beforehand, so a load that clears or partly fills the list before failing
  // shows up at the end.
  c.lstball.push_back({});
  c.lstball[0].itemID = ItemID::Ball_0;
  c.lstball[0].price.type = Price::PriceType::ADS;
  std::vector<engine::LoadError> errors;
  EXPECT_FALSE(c.LoadText(GetParam().text, "catalog/test.json", errors)) << GetParam().what;
  ASSERT_FALSE(errors.empty());
  std::string all;
  // The errors are joined because the expected text may be in any of them, not just the first.
  for (const auto& e : errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find("catalog/test.json"), std::string::npos) << all;
  EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
  ASSERT_EQ(c.lstball.size(), 1u);
  EXPECT_EQ(c.lstball[0].itemID, ItemID::Ball_0);
}
// Each text is meant to fail for one reason. The short wheel holds a well-formed pack, so what is
// wrong is the count, 1 instead of 8.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"not json", "{\"lstball\": [", "not valid JSON"},
        BrokenCase{"unknown list", R"({"lstBalls": []})", "unknown field"},
        BrokenCase{"unknown item", R"({"lstball": [{"itemID": "Ball_99"}]})", "unknown value"},
        BrokenCase{"wrong type", R"({"lstball": [{"itemID": "Ball_1", "BallID": "one"}]})",
                   "expected a whole number"},
        BrokenCase{"ball in the wrong list", R"({"lstConsum": [{"itemID": "Ball_1"}]})", "not a consumable"},
        BrokenCase{
            "short wheel",
            R"({"lstWheelReward": [{"lstReward": [{"ItemID": "Coin", "Amount": 1}], "price": {"type": "Spin"}}]})",
            "the wheel needs 8 packs"}));

TEST_F(CatalogTest, AMissingFileIsReportedAndTheRestStillLoads) {
  engine::LogCapture log;
  auto& go = NewEngine().CreateObject("Data");
  // Kept inactive while the component is added, so that the file list can be replaced before
  // activation starts the loading.
  go.SetActive(false);
  auto& dm = go.AddComponent<game::DataManager>();
  // The missing file comes first, so finding the 24 balls proves that loading went on after the
  // failure.
  dm.catalogFiles = {"catalog/nothing_here.json", "catalog/balls.json"};
  go.SetActive(true);
  EXPECT_TRUE(log.Contains("catalog/nothing_here.json")) << log.Text();
  EXPECT_EQ(dm.LstBall().size(), 24u);
}

TEST_F(CatalogTest, PriceTextsAndSettling) {
  auto& dm = Launch();
  Price coins{Price::PriceType::Item, {ItemID::Coin, 500}};
  engine::Localization& loc = engine->Service<engine::Localization>();
  ASSERT_TRUE(loc.LoadFile(engine::DataRoot() / "loc/terms.csv"));
  EXPECT_EQ(coins.GetTextPrice(loc), "500 <sprite=\"coin\" name=\"coin\">");
  // The other kinds are the shipped texts in the current language.
  const struct {
    Price::PriceType type;
    const char* english;
    const char* german;
  } kinds[] = {{Price::PriceType::ADS, "Watch ad", "Werbung ansehen"},
               {Price::PriceType::Spin, "Lucky spin", "Glücksrad"},
               {Price::PriceType::Daily, "Daily reward", "Tagesbelohnung"}};
  for (const auto& k : kinds) {
    // The language is switched on the same service between two calls, so the text has to be looked
    // up on each call and not kept from the first.
    loc.SetLanguage("ENGLISH");
    EXPECT_EQ((Price{k.type, {}}).GetTextPrice(loc), k.english);
    loc.SetLanguage("GERMAN");
    EXPECT_EQ((Price{k.type, {}}).GetTextPrice(loc), k.german);
  }
  // A type without a text of its own gets the fallback.
  EXPECT_EQ((Price{static_cast<Price::PriceType>(2), {}}).GetTextPrice(loc), "no info");
  std::string outcome;
  const auto run = [&](const Price& p) {
    // Cleared for each purchase, so a result belongs to one call. Buy has to call back before it
    // returns, and if both callbacks ran the result would be "donefail" and match neither.
    outcome.clear();
    p.Buy([&] { outcome += "done"; }, [&] { outcome += "fail"; });
    return outcome;
  };
  // Paying 500 leaves 100, so the second try at the same price cannot be paid and must take
  // nothing.
  EXPECT_EQ(run(coins), "done");
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Coin).Amount, 100);
  EXPECT_EQ(run(coins), "fail");
  EXPECT_EQ(run(Price{Price::PriceType::ADS, {}}), "done");
  // The player holds 100 coins and the stack asks for 1, yet this fails: a Spin price cannot be
  // bought, whatever its stack says.
  EXPECT_EQ(run(Price{Price::PriceType::Spin, {ItemID::Coin, 1}}), "fail");
  EXPECT_EQ(run(Price{Price::PriceType::Daily, {}}), "fail");
  // Still 100, so neither the failed purchases nor the ad price touched the coins.
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Coin).Amount, 100);
}

}  // namespace
