/*
 * Renders every recipe in the sound folder and checks level, length and WAV encoding, then checks
 * that the sounds listed by name are there. Both tests collect the files through Recipes(), from
 * the folder BQ_SOUND_DIR names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

using namespace bq::synth;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Recipes() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(BQ_SOUND_DIR))
    if (e.path().extension() == ".recipe") out.push_back(e.path());
  // A directory iterator gives no fixed order; sorting keeps failures in the same order on every
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ShippedRecipes, EveryRecipeRendersCleanly) {
  const auto recipes = Recipes();
  // With no recipes the loop would check nothing and pass.
  ASSERT_FALSE(recipes.empty());
  for (const auto& path : recipes) {
    SCOPED_TRACE(path.string());
    Recipe r;
    // A recipe that fails to load ends the test here, while a failed EXPECT below lets the other
    // recipes be checked.
    ASSERT_NO_THROW(r = LoadRecipe(path.string()));
    const Audio a = Render(r);
    ASSERT_TRUE(AllFinite(a));
    EXPECT_LT(PeakDb(a), -1.0);
    EXPECT_GT(PeakDb(a), -12.0);  // not accidentally near-silent
    const double seconds = static_cast<double>(a.Frames()) / a.sampleRate;
    if (!r.tracks.empty()) {  // music
      EXPECT_GE(seconds, 15.0);
      EXPECT_LE(seconds, 30.5);
    } else {
      EXPECT_LE(seconds, 4.0);  // one-shots stay short
    }
    EXPECT_TRUE(ParseWavHeader(EncodeWav(a)).has_value());
  }
}

TEST(ShippedRecipes, EverySoundTheGameAsksForExists) {
  std::set<std::string> names;
  for (const auto& p : Recipes()) names.insert(p.stem().string());
  const char* required[] = {"onClick",       "onBuy",       "onClaim",    "onOpen",       "getCoin",
                            "sound_Win",     "sound_Loser", "music_Home", "sound_PkBoss", "music_GrassField",
                            "music_Factory", "ball_jump",   "ball_hit",   "ball_win",     "ball_die",
                            "coin",          "checkpoint",  "gate_open",  "switch",       "mover",
                            "saw",           "laser",       "gun_fire",   "bullet_hit",   "enemy_die",
                            "explosion",     "splash_1",    "splash_2",   "splash_3",     "bounce",
                            "rescue"};
  for (const char* n : required) EXPECT_TRUE(names.count(n)) << n;
  int grass = 0, factory = 0;
  for (const auto& n : names) {
    // The comparison is true only when the name starts with the prefix, and adds 1 to the count.
    grass += n.rfind("ambient_grass_", 0) == 0;
    factory += n.rfind("ambient_factory_", 0) == 0;
  }
  EXPECT_GE(grass, 2);
  EXPECT_GE(factory, 2);
}

}  // namespace
