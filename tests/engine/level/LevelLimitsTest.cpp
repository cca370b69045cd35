// Levels with numbers Box2D or the renderer cannot take are refused with an error naming
// the object and key, not crashed on: finite doubles that are infinite floats, positions
// and sizes past the world's bounds, a huge map, too many points, too many overlapping
// colliders. At each limit the level still loads and steps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/physics/BroadPhaseBudget.h"
#include "engine/platform/Log.h"

namespace {

using nlohmann::json;

json BaseMap() {
  std::ifstream in(leveltest::FixtureDir() / "levels/test/00.tmj");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

json& Object(json& map, int id) {
  std::function<json*(json&)> find = [&](json& layers) -> json* {
    for (json& l : layers) {
      if (l.contains("layers"))
        if (json* o = find(l["layers"])) return o;
      if (l.contains("objects"))
        for (json& o : l["objects"])
          if (o["id"] == id) return &o;
    }
    return nullptr;
  };
  return *find(map["layers"]);
}

// The fixture map: object 1 "Floor" is a Ground polygon, 4 "Rich coin" a point, 5 "Lever"
// a 128 x 64 px rectangle, 2 "Fall" the OutOfBounds box.
struct Case {
  const char* name;
  std::function<void(json&)> change;
  const char* expected;  // "" : the level loads
};

class LevelLimits : public leveltest::LevelTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LevelLimits, AreCheckedInWorldUnitsAfterTheConversionToFloat) {
  json map = BaseMap();
  GetParam().change(map);
  engine::LogCapture log;
  const engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  const std::string text = engine::LevelErrorText(plan.errors);
  if (plan.ok()) {
    // What plans must build and step (before the checks, these values stopped Box2D here).
    engine::LevelLoadResult level = engine::InstantiateLevel(engine, plan);
    EXPECT_TRUE(level.ok()) << level.ErrorText();
    engine::HeadlessLoop(engine).RunFrames(5);
  }
  if (*GetParam().expected) {
    EXPECT_FALSE(plan.ok());
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
  } else {
    EXPECT_TRUE(plan.ok()) << text;
  }
}

constexpr double kPx = 64.0;  // pixels per world unit

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLimits,
    ::testing::Values(
        // Finite doubles, infinite floats: 1e39 passed the finiteness check and stopped Box2D.
        Case{"XOfAFloat", [](json& m) { Object(m, 5)["x"] = 1e39; },
             "object 5 \"Lever\": property \"x\": the object lies at x = 1.5625e+37 world units"},
        Case{"YOfADouble", [](json& m) { Object(m, 4)["y"] = -1e308; },
             "object 4 \"Rich coin\": property \"y\""},
        Case{"Rotation", [](json& m) { Object(m, 5)["rotation"] = 1e39; },
             "property \"rotation\": rotation 1e+39 must be from -360 to 360 degrees"},
        Case{"RotationPastATurn", [](json& m) { Object(m, 5)["rotation"] = 360.5; }, "property \"rotation\""},
        Case{"Width", [](json& m) { Object(m, 5)["width"] = 1e39; }, "property \"width\": width 1.5625e+37"},
        Case{"WidthOfAnInfiniteFloat", [](json& m) { Object(m, 5)["width"] = 1e300; },
             "property \"width\": width inf"},
        Case{"HeightOfAFiniteFloat", [](json& m) { Object(m, 5)["height"] = 3e38; }, "property \"height\""},
        Case{"TinyWidth", [](json& m) { Object(m, 5)["width"] = 0.5; },
             "must be 0 (the template's own size) or"},
        Case{"PolygonPoint", [](json& m) { Object(m, 1)["polygon"][1]["x"] = 1e39; },
             "object 1 \"Floor\": property \"polygon\": the shape reaches"},
        Case{"LayerOffsetsAddingUpToInfinity",
             [](json& m) {
               m["layers"][0]["offsetx"] = 1.7e308;
               Object(m, 5)["x"] = 1.7e308;
             },
             "property \"x\""},
        Case{"PositionPastTheBound", [](json& m) { Object(m, 4)["x"] = 100000.5 * kPx; },
             "positions must stay within 100000 of the origin"},
        Case{"TooManyPoints",
             [](json& m) {
               json pts = json::array();
               for (int i = 0; i < 257; ++i) pts.push_back({{"x", i * 10}, {"y", i % 2 ? 0 : 10}});
               pts.push_back({{"x", 2560}, {"y", 200}});
               pts.push_back({{"x", 0}, {"y", 200}});
               Object(m, 1)["polygon"] = pts;
             },
             "259 points; an outline has at most 256"},
        // The pair that closes the outline: its last point 0.3 px (5 mm) from its first,
        // every neighbouring pair far apart. Box2D asserts on such a loop.
        Case{"ClosingPairOfTheLoop",
             [](json& m) {
               Object(m, 1)["polygon"].push_back({{"x", 0.3}, {"y", 0}});
             },
             "object 1 \"Floor\": property \"polygon\": points 4 and 0 are closer than 1 cm"},
        // At the limits: it loads and steps.
        Case{"PositionAtTheBound", [](json& m) { Object(m, 4)["x"] = 99990.0 * kPx; }, ""},
        Case{"SizeAtTheBound",
             [](json& m) {
               Object(m, 5)["x"] = 0.0;
               Object(m, 5)["width"] = 99990.0 * kPx;
             },
             ""},
        Case{"RotationOfOneTurn", [](json& m) { Object(m, 5)["rotation"] = -360; }, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using LevelSize = leveltest::LevelTest;

// A map 100,000,000 tiles high put its ground 1e8 units up, where a float cannot tell the
// points of an outline apart: Box2D asserted creating the chain.
TEST_F(LevelSize, AHugeMapIsRefusedAndOneAtTheLimitLoads) {
  json map = BaseMap();
  map["height"] = 100000000;
  engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  ASSERT_FALSE(plan.ok());
  EXPECT_NE(
      engine::LevelErrorText(plan.errors).find("property \"height\": the map is 20 x 1e+08 world units"),
      std::string::npos)
      << engine::LevelErrorText(plan.errors);
  EXPECT_TRUE(plan.entries.empty()) << "nothing of it is planned";

  map["height"] = 100000;
  map["width"] = 100001;
  plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  EXPECT_FALSE(plan.ok());

  map["width"] = 20;  // 100000 units high: the ground sits at the top of the world
  plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
  engine::LogCapture log;
  engine::LevelLoadResult level = engine::InstantiateLevel(engine, plan);
  ASSERT_TRUE(level.ok()) << level.ErrorText();
  engine::HeadlessLoop(engine).RunFrames(5);
}

// 3,000 ground outlines on one spot linted clean and then crashed the first step: Box2D's
// pair buffer asked for ~2^64 bytes. The loader counts the pairs first.
TEST_F(LevelSize, TooManyOverlappingCollidersAreRefusedBeforeAnyStep) {
  json map = BaseMap();
  json& layer = map["layers"][0];
  int id = 1000;
  for (int i = 0; i < 3000; ++i) {
    // Small octagons: all 16 chain edges of each (two chains) overlap every other.
    json pts = json::array();
    for (int k = 0; k < 8; ++k)
      pts.push_back({{"x", 5 * std::cos(k * 0.785398)}, {"y", 5 * std::sin(k * 0.785398)}});
    layer["objects"].push_back({{"id", id++},
                                {"name", "Pile"},
                                {"type", "Ground"},
                                {"x", 320},
                                {"y", 320},
                                {"visible", true},
                                {"polygon", pts}});
  }
  engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
  const std::size_t before = engine.ObjectCount();
  engine::LevelLoadResult level = engine::InstantiateLevel(engine, plan);
  EXPECT_FALSE(level.ok());
  EXPECT_NE(level.ErrorText().find("too many colliders in one place"), std::string::npos)
      << level.ErrorText();
  EXPECT_NE(level.ErrorText().find("more than 262343953 pairs"), std::string::npos) << level.ErrorText();
  engine::HeadlessLoop(engine).RunFrames(3);  // steps without them
  EXPECT_EQ(engine.ObjectCount(), before) << "nothing of the level is left";
  EXPECT_TRUE(engine::MeasureBroadPhase(world).fits());
}

}  // namespace
