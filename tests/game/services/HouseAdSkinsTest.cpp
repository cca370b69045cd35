// The house ads advertise the game's own balls by the names the game gives them: every skin
// the spots show is a ball of the catalogue, named as there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/HouseAds.h"
#include "game/data/Catalog.h"

namespace {

TEST(HouseAdSkins, EverySkinTheSpotsShowGoesByItsNameInTheCatalogue) {
  std::string error;
  const engine::HouseAdSettings ads = engine::HouseAdSettings::LoadFile("settings/ads.json", &error);
  ASSERT_TRUE(error.empty()) << error;
  game::Catalog catalog;
  std::vector<engine::LoadError> errors;
  ASSERT_TRUE(catalog.LoadFile("catalog/balls.json", errors));
  std::map<std::string, std::string> names;
  for (const game::ItemData& ball : catalog.lstball) names[std::to_string(ball.BallID)] = ball.itemName;
  ASSERT_FALSE(ads.skins.empty());
  for (const std::string& skin : ads.skins) {
    SCOPED_TRACE("skin " + skin);
    ASSERT_EQ(names.count(skin), 1u) << "a ball of the catalogue";
    const auto it = ads.skinNames.find(skin);
    ASSERT_NE(it, ads.skinNames.end()) << "shown by its name";
    EXPECT_EQ(it->second, names[skin]);
  }
  EXPECT_EQ(ads.skinNames.size(), ads.skins.size()) << "no name for a skin the spots never show";
}

}  // namespace
