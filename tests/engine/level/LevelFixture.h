#pragma once
// Fixture components and set-up for the level tests: a data folder of small templates and
// maps next to this file, its own type registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"

namespace leveltest {

/// A class property's struct: its colour and file members are written the Tiled way.
struct Price {
  int amount = 0;
  engine::Color tint{1, 1, 1, 1};
  engine::AssetPath art;
  void Fields(engine::FieldVisitor& f) {
    f("amount", amount);
    f("tint", tint);
    f("art", art);
  }
};

/// An element of a struct list holding a reference to another map object.
struct SwitchCode {
  engine::Ref<engine::GameObject> switchBase;
  bool status = false;
  void Fields(engine::FieldVisitor& f) {
    f("switchBase", switchBase);
    f("status", status);
  }
};

/// Stands in for the game's root `Map` component.
class FixtureMap : public engine::Component {
 public:
  std::string theme;
  int levelMap = -1;
  float rightBoundary = 0;
  engine::Ref<engine::GameObject> hero;
  void Fields(engine::FieldVisitor& f) override {
    f("theme", theme);
    f("levelMap", levelMap);
    f("rightBoundary", rightBoundary);
    f("hero", hero);
  }
};

/// A level object with a field of every kind a property can fill.
class FixtureProbe : public engine::Component {
 public:
  int amount = 0;
  std::string label;
  bool on = false;
  float speed = 0;
  engine::Vec2 push{};
  engine::Color tint{1, 1, 1, 1};
  engine::AssetPath art;
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::GameObject>> lstObj;
  Price price;
  std::vector<SwitchCode> lstSwitchCode;
  void Fields(engine::FieldVisitor& f) override {
    f("amount", amount);
    f("label", label);
    f("on", on);
    f("speed", speed);
    f("push", push);
    f("tint", tint);
    f("art", art);
    f("target", target);
    f("lstObj", lstObj);
    f("price", price);
    f("lstSwitchCode", lstSwitchCode);
  }
};

inline std::filesystem::path FixtureDir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }
inline std::filesystem::path RealDataDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";
}

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRoot = engine::DataRoot();
    engine::SetDataRoot(FixtureDir());
    engine::TypeRegistry& registry = engine.types();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterLevelTypes(registry);
    registry.add<FixtureMap>("FixtureMap");
    registry.add<FixtureProbe>("FixtureProbe");
    options.rootComponent = "FixtureMap";
  }
  void TearDown() override { engine::SetDataRoot(m_oldRoot); }

  engine::LevelOptions options;
  engine::Engine engine;
  engine::PhysicsWorld world{engine};

 private:
  std::filesystem::path m_oldRoot;
};

}  // namespace leveltest
