// A level edited while it is played: a good edit is built in place (ball at the checkpoint
// reached, camera where it was), a broken one keeps the old level and lists its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../game/play/PlayTestSupport.h"
#include "app/LevelWatch.h"
#include "engine/core/Template.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelObject.h"
#include "engine/platform/DataPath.h"
#include "engine/render/CameraFollow.h"
#include "game/objects/CheckPoint.h"
#include "game/objects/HeartCS.h"

namespace {

using nlohmann::json;

/// Every object of a map's layers, group layers included.
template <class F>
void ForEachObject(json& layers, const F& f) {
  // f gets each object by reference, with the layer that directly holds it, so its edits land in
  // the map itself. It must not add to that layer's objects, since the loop is still running over
  // them.
  for (json& layer : layers) {
    if (layer.contains("layers")) ForEachObject(layer["layers"], f);
    if (layer.contains("objects"))
      for (json& o : layer["objects"]) f(o, layer);
  }
}

class LevelWatchTest : public playtest::PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // Edits go to a copy of the data folder, never the shipped levels.
    oldRoot = engine::DataRoot();
    copy = gametest::FreshFolder() / "data";
    std::filesystem::copy(oldRoot, copy, std::filesystem::copy_options::recursive);
    // Levels loaded from here on come from the copy, which is also where Read and Write go, so the
    // watch and the test look at the same file.
    engine::SetDataRoot(copy);
  }
  void TearDown() override {
    // The watch was built on the session's engine, so it goes before the base class tears the
    // world down.
    watch.reset();
    PlayWorld::TearDown();
    // The root is put back before the copy is deleted, so it never names a folder that is gone.
    engine::SetDataRoot(oldRoot);
    std::filesystem::remove_all(copy.parent_path());
  }
  void Start(const std::string& level) {
    path = level;
    // Play has to come first, as the watch takes the engine of the running session.
    Play(level.c_str());
    watch = std::make_unique<app::LevelWatch>(session->engine(), level);
  }
  json Read() const {
    std::ifstream in(copy / path);
    return json::parse(in);
  }
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // the next poll reads it.
  void WriteText(const std::string& text) const { std::ofstream(copy / path, std::ios::trunc) << text; }
  void Write(const json& map) const { WriteText(map.dump(1)); }
  /// Adds a heart 1 unit above the ball's start; its Tiled id.
  int AddHeart(json& map) const {
    // Taking the map's next free id and moving the counter on keeps ids unique, which lets
    // HasObject find exactly this heart.
    const int id = map["nextobjectid"].get<int>();
    map["nextobjectid"] = id + 1;
    json ball;
    json* into = nullptr;
    // The walk only notes the ball and its layer. The heart is added after it, because growing the
    // array during the walk would invalidate the loop's iterators.
    ForEachObject(map["layers"], [&](json& o, json& layer) {
      if (o.value("type", std::string()) == "Ball") ball = o, into = &layer;
    });
    // At 64 pixels to the unit the heart lands 1 unit right of the ball and 6 above it; Tiled's y
    // grows downward, hence the minus.
    if (into != nullptr) {
      // Well above the start: the ball's hop in must not take it.
      (*into)["objects"].push_back({{"id", id},
                                    {"name", "New heart"},
                                    {"type", "Heart"},
                                    {"point", true},
                                    {"x", ball["x"].get<double>() + 64},
                                    {"y", ball["y"].get<double>() - 6 * 64},
                                    {"rotation", 0},
                                    {"visible", true},
                                    {"width", 0},
                                    {"height", 0}});
      return id;
    }
    // The ASSERT macros need a function that returns void, so the failure is recorded this way and
    // the caller carries on with id 0.
    ADD_FAILURE() << "no ball in " << path;
    return 0;
  }
  bool HasObject(int tiledId) {
    std::vector<engine::LevelObject*> all;
    session->engine().FindObjectsOfType(all);
    for (auto* o : all)
      if (o->tiledId == tiledId) return true;
    return false;
  }
  /// Frames enough for the watch to look at the file.
  void Frames() { Steps(static_cast<int>(app::LevelWatch::kPollSeconds / 0.02) + 2); }

  std::filesystem::path oldRoot, copy;
  std::string path;
  std::unique_ptr<app::LevelWatch> watch;
};

TEST_F(LevelWatchTest, AGoodEditIsBuiltInPlaceWhileFramesPass) {
  Start("levels/grassfield/00.tmj");
  Frames();
  EXPECT_EQ(watch->reloads(), 0) << "nothing changed yet";
  // A Ref turns false once its object is destroyed, which is how the test tells a rebuilt level
  // from one left alone.
  engine::Ref<game::Map> before = session->manager().CurMap;
  json map = Read();
  const int heart = AddHeart(map);
  ASSERT_FALSE(HasObject(heart));
  Write(map);
  Frames();
  EXPECT_EQ(watch->reloads(), 1);
  EXPECT_TRUE(watch->errors().empty());
  EXPECT_EQ(watch->OverlayText(), "");
  EXPECT_TRUE(HasObject(heart)) << "the new object is in the level";
  EXPECT_FALSE(before) << "the old level is gone";
  Steps(50);
  EXPECT_EQ(session->Outcome(), engine::ReplayOutcome::Playing);
}

TEST_F(LevelWatchTest, ABrokenEditKeepsTheOldLevelAndShowsItsErrors) {
  Start("levels/grassfield/00.tmj");
  engine::Ref<game::Map> before = session->manager().CurMap;
  json map = Read();
  // The map stays valid JSON here and fails only on its class name, a different failure from the
  // cut-off text written further down.
  ForEachObject(map["layers"], [](json& o, json&) {
    if (o.value("type", std::string()) == "Gate") o["type"] = "Gate2";
  });
  Write(map);
  Frames();
  EXPECT_EQ(watch->reloads(), 0);
  ASSERT_FALSE(watch->errors().empty());
  EXPECT_NE(watch->errors()[0].find("unknown class \"Gate2\""), std::string::npos) << watch->errors()[0];
  EXPECT_NE(watch->OverlayText().find("levels/grassfield/00.tmj"), std::string::npos);
  EXPECT_NE(watch->OverlayText().find("Gate2"), std::string::npos);
  EXPECT_TRUE(before) << "the old level plays on";
  // The old map being alive is not enough: it must still be the current one, with no half-built
  // map put in its place.
  EXPECT_EQ(session->manager().CurMap.Get(), before.Get());

  // Not JSON at all, then good again: the errors go once it loads.
  WriteText("{ \"half\": ");
  Frames();
  EXPECT_FALSE(watch->errors().empty());
  EXPECT_TRUE(before);
  // The map in memory still has the renamed gate. It is mended there, not read again, because the
  // file now holds the broken text.
  ForEachObject(map["layers"], [](json& o, json&) {
    if (o.value("type", std::string()) == "Gate2") o["type"] = "Gate";
  });
  Write(map);
  Frames();
  // Only a successful build counts, so the two failed edits before this one leave the number at 1.
  EXPECT_EQ(watch->reloads(), 1);
  EXPECT_TRUE(watch->errors().empty());
  EXPECT_EQ(watch->OverlayText(), "");
}

TEST_F(LevelWatchTest, TheBallRestartsAtTheCheckpointReachedWhereItIsNow) {
  Start("levels/grassfield/01.tmj");
  game::GameManager& gm = session->manager();
  std::vector<game::CheckPoint*> points;
  session->engine().FindObjectsOfType(points);
  ASSERT_EQ(points.size(), 1u);
  // The id and position are copied out now, because the rebuild destroys the checkpoint that
  // points[0] refers to.
  const int id = points[0]->GetComponent<engine::LevelObject>()->tiledId;
  const engine::Vec3 at = points[0]->transform().position();
  // Roll the ball into the checkpoint.
  TheBall().transform().SetPosition({at.x, at.y + 1.0f, 0.0f});
  Steps(10);
  ASSERT_FLOAT_EQ(gm.CheckPoint.x, at.x) << "the checkpoint counted";

  json map = Read();
  ForEachObject(map["layers"], [&](json& o, json&) {
    if (o["id"] == id) o["x"] = o["x"].get<double>() + 128;  // 2 units on
  });
  Write(map);
  // Poll is called directly, not through Frames, so no physics step moves the ball between the
  // rebuild and the exact comparisons below.
  ASSERT_TRUE(watch->Poll());
  EXPECT_FLOAT_EQ(gm.CheckPoint.x, at.x + 2.0f) << "the checkpoint where the edit put it";
  EXPECT_FLOAT_EQ(TheBall().transform().position().x, at.x + 2.0f);
  EXPECT_FLOAT_EQ(TheBall().transform().position().y, at.y + game::GameManager::kReviveHeight);
}

TEST_F(LevelWatchTest, WithoutACheckpointTheBallStartsAgainAndTheCameraStays) {
  Start("levels/grassfield/00.tmj");
  game::GameManager& gm = session->manager();
  const float startX = TheBall().transform().position().x;
  TheBall().transform().SetPosition({20.0f, 5.0f, 0.0f});
  Steps(150);  // the camera follows the ball there
  engine::CameraFollow* cam = gm.Cam();
  ASSERT_NE(cam, nullptr);
  const float cameraX = cam->transform().position().x;
  // Unless the camera has moved well away from the start, a camera that was reset would look the
  // same as one that stayed.
  ASSERT_GT(cameraX, startX + 5.0f);
  json map = Read();
  AddHeart(map);
  Write(map);
  ASSERT_TRUE(watch->Poll());
  EXPECT_NEAR(TheBall().transform().position().x, startX, 0.5f) << "the ball starts again";
  // cam was fetched before the rebuild, so this line also relies on the camera outliving the
  // level.
  EXPECT_FLOAT_EQ(cam->transform().position().x, cameraX) << "the camera did not jump back to the start";
}

}  // namespace
