// Scene singletons and persistent services.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/frame/PersistentService.h"
#include "game/frame/Singleton.h"

namespace {

// Two small components count their Init calls, so the tests can tell whether the copy that stays
// was initialised once. The tests add copies on separate objects, then run Frame, which completes
// any pending destruction before the results are read. The captured log separates the two bases: a
// second Manager must be reported, while a second Service must leave the log empty.
class Manager final : public game::Singleton<Manager> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

class Service final : public game::PersistentService<Service> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

TEST(Singleton, TheFirstStaysAndADuplicateWarnsAndGoes) {
  engine::Engine e;
  engine::LogCapture log;
  auto& first = e.CreateObject("First").AddComponent<Manager>();
  auto& dupObject = e.CreateObject("Second");
  dupObject.AddComponent<Manager>();
  EXPECT_TRUE(log.Contains("[SINGLETON] There is more than one instance of class Manager in the scene!"))
      << log.Text();
  e.Frame(0.016);
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(first.inits, 1);
  // The duplicate takes its whole game object with it, not just the component, so the name can no
  // longer be found.
  EXPECT_EQ(e.Find("Second"), nullptr);
}

TEST(Singleton, AMissingInstanceWarnsAndADestroyedOneIsSearchedAgain) {
  engine::Engine e;
  engine::LogCapture log;
  // Instance() is a static call that takes no engine, so this also relies on nothing being left in
  // the slot by an engine that ran earlier in the same process.
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("[SINGLETON] The class Manager could not be found in the scene!")) << log.Text();
  auto& a = e.CreateObject("A");
  a.AddComponent<Manager>();
  e.Destroy(&a);
  e.Frame(0.016);
  EXPECT_EQ(Manager::Existing(), nullptr);
  auto& b = e.CreateObject("B").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &b);
}

TEST(Singleton, ANewcomerTakesOverFromOneBeingDestroyedInTheSameFrame) {
  // A level rebuilt under the mask: the old ball goes, the new one wakes before the old is freed.
  engine::Engine e;
  engine::LogCapture log;
  auto& old = e.CreateObject("Old");
  old.AddComponent<Manager>();
  e.Destroy(&old);
  auto& fresh = e.CreateObject("New").AddComponent<Manager>();
  EXPECT_EQ(Manager::Existing(), &fresh);
  EXPECT_FALSE(log.Contains("more than one instance")) << log.Text();
  // This frame frees Old after New has taken the slot. If destruction cleared the slot without
  // checking who holds it, Existing() would be null below.
  e.Frame(0.016);
  EXPECT_EQ(Manager::Existing(), &fresh) << "the old one's destruction leaves the slot alone";
  EXPECT_NE(e.Find("New"), nullptr);
}

TEST(PersistentService, TheFirstSurvivesScenesAndLaterCopiesRemoveThemselvesSilently) {
  engine::Engine e;
  engine::LogCapture log;
  auto& first = e.CreateObject("Root").AddComponent<Service>();
  e.CreateObject("Copy").AddComponent<Service>();
  e.Frame(0.016);
  EXPECT_EQ(Service::Instance(), &first);
  EXPECT_EQ(first.inits, 1);
  // Survival is judged by the scene the root object sits in, not by loading another one.
  EXPECT_EQ(first.gameObject().scene(), engine::kPersistentScene);
  EXPECT_EQ(e.Find("Copy"), nullptr);
  EXPECT_TRUE(log.Text().empty()) << log.Text();
}

}  // namespace
