// Joints placed in Tiled: a joint object names the bodies it holds; the joint is made where
// the object stands. Broken references are in LevelValidationTest.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using nlohmann::json;

// Parsed anew on each call, so a test can change its copy freely. If the file cannot be read the
// text is empty and parse throws.
json Map() {
  std::ifstream in(leveltest::FixtureDir() / "levels/test/00.tmj");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// A Tiled object reference: the value is the id of another object in the same map. Each inner pair
// starts with a string, so the list becomes a JSON object, not an array.
json Prop(const char* name, int id) { return {{"name", name}, {"type", "object"}, {"value", id}}; }

class LevelJoints : public leveltest::LevelTest {};

TEST_F(LevelJoints, AJointObjectHoldsTheBodiesItNamesAtItsOwnPlace) {
  json map = Map();
  // A reference into `map`, so what is pushed here is in the text dumped below. The indices follow
  // the layer order of the fixture's 00.tmj and must change with it.
  json& actors = map["layers"][2]["layers"][1]["objects"];
  // A crate (64 px box at 320, 256) hung from a pivot at its top-left corner (320, 256).
  actors.push_back({{"id", 20},
                    {"name", "Crate"},
                    {"type", "Crate"},
                    {"x", 320},
                    {"y", 256},
                    {"width", 64},
                    {"height", 64}});
  // The property refers to the crate by its map id, 20, so the ids added here must be unique in
  // the map.
  actors.push_back({{"id", 21},
                    {"name", "Pivot"},
                    {"type", "Hinge"},
                    {"point", true},
                    {"x", 320},
                    {"y", 256},
                    {"properties", json::array({Prop("HingeJoint2D.body", 20)})}});
  // A door (its own body and hinge) swinging on the world, no property needed.
  actors.push_back({{"id", 22}, {"name", "Door"}, {"type", "Door"}, {"point", true}, {"x", 896}, {"y", 256}});
  const engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
  engine::LevelLoadResult r = engine::InstantiateLevel(engine, plan);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  auto* hinge = r.objects.at(21)->GetComponent<engine::HingeJoint2D>();
  auto* crate = r.objects.at(20)->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(hinge, nullptr);
  // Checked before any step: the map id has already been turned into the crate's own body.
  EXPECT_EQ(hinge->body(), crate);
  engine::HeadlessLoop loop(engine);
  loop.RunSeconds(1.0);
  ASSERT_TRUE(hinge->isConnected());
  // One joint for the crate and one for the door; the fixture map itself adds none.
  EXPECT_EQ(world.JointCount(), 2);
  // The pivot object's place holds the crate's corner while it swings down.
  const engine::Vec3 at = r.objects.at(21)->transform().position();
  // Box2D gives this anchor in world coordinates, worked out from where the body is now, so it can
  // be compared directly with the pivot's position.
  const b2Vec2 pivot = hinge->joint()->GetAnchorB();
  EXPECT_NEAR(pivot.x, at.x, 0.01f);
  EXPECT_NEAR(pivot.y, at.y, 0.01f);
  // At 64 px to a unit the crate is 1 unit wide: its centre starts 0.5 below the corner and hangs
  // about 0.71 below it at rest, so passing 0.5 takes a real swing.
  EXPECT_LT(crate->transform().position().y, at.y - 0.5f) << "the crate hangs below its pivot";
  auto* door = r.objects.at(22)->GetComponent<engine::HingeJoint2D>();
  EXPECT_TRUE(door->isConnected());
  EXPECT_GE(door->jointAngle(), -92.0f);
}

/// The fixture's data with the game's joint templates and Tiled object templates added.
class ShippedJointTemplates : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    // The base saves the old data root and registers the types. It also points the root at the
    // fixture folder, which is why the copy is set as root only after this.
    LevelTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("bq_level_joints_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(leveltest::FixtureDir(), dir, std::filesystem::copy_options::recursive);
    for (const char* kind : {"Hinge", "Slider", "Distance", "Wheel"}) {
      const std::string name = std::string(kind) + "Joint";
      // copy_file throws if the target exists or the source is missing, so the folder is cleared
      // first and a joint kind that is not shipped stops the test here.
      std::filesystem::copy_file(leveltest::RealDataDir() / "templates" / (name + ".json"),
                                 dir / "templates" / (name + ".json"));
      std::filesystem::copy_file(leveltest::RealDataDir() / "levels" / "tiled" / (name + ".tj"),
                                 dir / "tiled" / (name + ".tj"));
    }
    engine::SetDataRoot(dir);
  }
  void TearDown() override {
    // Puts the old data root back before the folder it pointed to is deleted.
    LevelTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(ShippedJointTemplates, EachJointTemplateAsksForTheBodyItHolds) {
  for (const char* kind : {"Hinge", "Slider", "Distance", "Wheel"}) {
    SCOPED_TRACE(kind);
    const std::string joint = std::string(kind) + "Joint2D";
    // A fresh map for each kind, so ids 20 to 22 can be used again.
    json map = Map();
    json& actors = map["layers"][2]["layers"][1]["objects"];
    actors.push_back({{"id", 20},
                      {"name", "Crate"},
                      {"type", "Crate"},
                      {"x", 320},
                      {"y", 256},
                      {"width", 64},
                      {"height", 64}});
    // Relative to the level's own folder: from levels/test two steps up is the data root, where
    // SetUp put the tiled folder.
    const std::string tj = "../../tiled/" + std::string(kind) + "Joint.tj";
    // No type is given, so the class has to come from the Tiled template.
    actors.push_back({{"id", 21},
                      {"name", "Named"},
                      {"template", tj},
                      {"x", 320},
                      {"y", 256},
                      {"properties", json::array({Prop((joint + ".body").c_str(), 20)})}});
    actors.push_back({{"id", 22}, {"name", "Forgotten"}, {"template", tj}, {"x", 400}, {"y", 256}});
    const engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
    // Exactly one error: the joint that names the crate is accepted, and only the one placed
    // without a body is refused, already at planning.
    ASSERT_EQ(plan.errors.size(), 1u) << engine::LevelErrorText(plan.errors);
    EXPECT_EQ(plan.errors[0].objectId, 22);
    EXPECT_EQ(plan.errors[0].property, joint + ".body");
    EXPECT_NE(plan.errors[0].message.find("the joint holds no body"), std::string::npos);
  }
}

}  // namespace
