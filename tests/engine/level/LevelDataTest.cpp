// The game's own first level: it plans clean, loads with its terrain colliders and a gap,
// holds a ball up on its ground, and draws to a picture.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LevelFixture.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/level/LevelObject.h"
#include "engine/level/LevelTools.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/RenderTypes.h"

namespace {

using nlohmann::json;

/// The game's data as the engine alone sees it: the game's components (which the engine's
/// tests cannot link) are left out of the templates; everything else is the real data.
class FirstLevel : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::RegisterRenderTypes(engine.types());
    options.rootComponent = "Map";
    // The first level shows a sign and the tutorial hand from the game's props folder.
    options.classFolders = {"props"};
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("bq_level_first_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path real = leveltest::RealDataDir();
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::recursive_directory_iterator(real / "templates")) {
      const fs::path to = dir / "templates" / entry.path().lexically_relative(real / "templates");
      if (entry.is_directory()) fs::create_directories(to);
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      json doc = json::parse(in, nullptr, false);
      if (doc.is_object() && doc.contains("root")) Strip(doc["root"]);
      fs::create_directories(to.parent_path());
      std::ofstream(to) << doc.dump();
    }
    engine::SetDataRoot(dir);
  }
  void TearDown() override {
    LevelTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  void Strip(json& node) {
    if (node.contains("components")) {
      json kept = json::array();
      for (json& c : node["components"])
        if (engine.types().Has(c.value("type", std::string()))) kept.push_back(c);
      node["components"] = kept;
    }
    if (node.contains("children"))
      for (json& child : node["children"]) Strip(child);
  }
  std::filesystem::path dir;
};

TEST_F(FirstLevel, LoadsWithGroundAGapCoinsCheckpointAndGate) {
  engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/grassfield/00.tmj", options);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  int grounds = 0, coins = 0;
  for (const auto& [id, go] : r.objects) {
    const std::string& cls = go->GetComponent<engine::LevelObject>()->className;
    if (cls == "Ground") {
      ++grounds;
      EXPECT_EQ(go->tag(), "Ground");
      auto* edge = go->GetComponent<engine::EdgeCollider2D>();
      ASSERT_NE(edge, nullptr);
      EXPECT_TRUE(edge->hasShapes());
    }
    coins += cls == "Coin";
  }
  EXPECT_EQ(grounds, 2);
  EXPECT_EQ(coins, 10);
  EXPECT_NE(r.FindByClass("CheckPoint"), nullptr);
  EXPECT_NE(r.FindByClass("Gate"), nullptr);
  // Solid ground at y = 3 left of the gap; nothing solid over the gap (x 18..21).
  const engine::RaycastHit2D floor = world.Raycast({4, 8}, {0, -1}, 20, engine::kAllLayers, false);
  ASSERT_TRUE(floor);
  EXPECT_NEAR(floor.point.y, 3.0f, 1e-3f);
  EXPECT_FALSE(world.Raycast({19.0f, 8}, {0, -1}, 20, engine::kAllLayers, false));
  const engine::RaycastHit2D zone = world.Raycast({19.0f, 8}, {0, -1}, 20, engine::kAllLayers, true);
  ASSERT_TRUE(zone) << "the fall zone lies under the gap";
  EXPECT_EQ(zone.collider->gameObject().tag(), "OutOfBounds");

  // The ball settles on the ground: radius 0.5 over y = 3.
  engine::GameObject* ball = r.FindByClass("Ball");
  ASSERT_NE(ball, nullptr);
  engine::HeadlessLoop loop(engine);
  loop.RunSeconds(2.0);
  EXPECT_NEAR(ball->transform().position().y, 3.5f, 0.05f);
}

TEST_F(FirstLevel, RendersToAPictureOfTheWholeLevel) {
  const auto out = std::filesystem::temp_directory_path() /
                   ("bq_level_render_" + std::to_string(::getpid())) / "grassfield_00.png";
  std::filesystem::remove(out);
  testing::internal::CaptureStdout();
  const int rc = engine::RenderLevelToPng("levels/grassfield/00.tmj", out.string(), engine.types(), options);
  const std::string text = testing::internal::GetCapturedStdout();
  ASSERT_EQ(rc, 0) << text;
  SDL_Surface* png = IMG_Load(out.string().c_str());
  ASSERT_NE(png, nullptr);
  // 40 x 12 tiles plus the fall zone below and a margin, at 32 pixels per unit.
  EXPECT_EQ(png->w, (48 + 2) * 32);
  EXPECT_GT(png->h, 12 * 32);
  SDL_FreeSurface(png);
}

}  // namespace
