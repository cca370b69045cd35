// The playability rules of --lint, each against a small level with exactly that fault
// (tests/game/play/rules/levels/rules/), and the clean level they are all made from. The
// switch, mover and trap components are stand-ins with the fields the rules look at, named
// as the game names them, so the rules meet them as they will meet the real ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/DataPath.h"
#include "game/Registry.h"
#include "game/play/GameManager.h"
#include "game/play/LevelRules.h"

namespace {

class SawCS : public engine::Component {
 public:
  void Fields(engine::FieldVisitor&) override {}
};
class SwitchCS : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> lstObj;
  float timeDelay = 0;
  void Fields(engine::FieldVisitor& f) override {
    f("lstObj", lstObj);
    f("timeDelay", timeDelay);
  }
};
class MovePointSwitch : public engine::Component {
 public:
  engine::Ref<engine::Transform> endPoint;
  float speed = 1;
  void Fields(engine::FieldVisitor& f) override {
    f("endPoint", endPoint);
    f("speed", speed);
  }
};
class DropWooden : public engine::Component {
 public:
  float timeDrop = 0.5f;
  void Fields(engine::FieldVisitor& f) override { f("timeDrop", timeDrop); }
};

template <class T>
void AddIfMissing(engine::TypeRegistry& r, const char* name) {
  if (!r.Has(name)) r.add<T>(name);
}

struct Case {
  const char* level;    // under levels/rules/
  const char* finding;  // in the one message found
  int objectId;         // the object named (0: the map)
};

class LevelRules : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    old = engine::DataRoot();
    std::string error;
    ASSERT_TRUE(game::LevelRules::Load("settings/level_rules.json", rules, error)) << error;
    engine::SetDataRoot(std::filesystem::path(__FILE__).parent_path() / "rules");
    engine::TypeRegistry& registry = engine.types();
    game::RegisterGameTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterLevelTypes(registry);
    AddIfMissing<SawCS>(registry, "SawCS");
    AddIfMissing<SwitchCS>(registry, "SwitchCS");
    AddIfMissing<MovePointSwitch>(registry, "MovePointSwitch");
    AddIfMissing<DropWooden>(registry, "DropWooden");
    options = game::GameManager::LevelLoadOptions();
    options.leftWallTemplate.clear();  // the fixtures' own small data folder has no wall
  }
  void TearDown() override { engine::SetDataRoot(old); }
  std::vector<engine::LevelError> Check(const std::string& name) {
    const engine::LevelPlan plan = engine::PlanLevel(engine, "levels/rules/" + name + ".tmj", options);
    EXPECT_TRUE(plan.ok()) << "the loader itself accepts it: " << engine::LevelErrorText(plan.errors);
    return game::CheckPlayability(plan, options, rules);
  }

  std::filesystem::path old;
  game::LevelRules rules;
  engine::Engine engine;
  engine::LevelOptions options;
};

TEST_F(LevelRules, TheCleanLevelHasNoFinding) {
  const auto found = Check("good");
  EXPECT_TRUE(found.empty()) << engine::LevelErrorText(found);
}

// A drop block without its reset is refused by the loader itself now (the loader knows the
// components that must come with it), before the playability rules see the level.
TEST_F(LevelRules, TheLoaderRefusesADropBlockThatNeverComesBack) {
  const engine::LevelPlan plan = engine::PlanLevel(engine, "levels/rules/drop_without_reset.tmj", options);
  ASSERT_FALSE(plan.ok());
  EXPECT_NE(engine::LevelErrorText(plan.errors).find("has a DropWooden but no ListenToReLife"),
            std::string::npos)
      << engine::LevelErrorText(plan.errors);
}

TEST_P(LevelRules, FindTheOneFault) {
  const Case& c = GetParam();
  const auto found = Check(c.level);
  ASSERT_EQ(found.size(), 1u) << engine::LevelErrorText(found);
  EXPECT_NE(found[0].message.find(c.finding), std::string::npos) << found[0].ToString();
  EXPECT_EQ(found[0].objectId, c.objectId) << found[0].ToString();
  EXPECT_EQ(found[0].file, std::string("levels/rules/") + c.level + ".tmj");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelRules,
    ::testing::Values(Case{"coin_out_of_reach", "the coin is out of reach: 5.50 units above", 6},
                      Case{"checkpoint_in_hazard", "lies in the hazard 8 \"Saw\" (Saw)", 7},
                      Case{"fall_zone_short_of_an_end",
                           "no fall zone catches a ball falling past the left end", 0},
                      Case{"switch_without_target", "the switch drives nothing", 11},
                      Case{"mover_through_ground", "runs through the terrain", 10}),
    [](const auto& info) { return std::string(info.param.level); });

}  // namespace
