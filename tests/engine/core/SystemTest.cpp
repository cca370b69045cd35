// Systems join the frame and leave it whichever of them and the engine goes first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

class CountingSystem : public engine::EngineSystem {
 public:
  explicit CountingSystem(engine::Engine& e) { e.AddSystem(this); }
  void OnFrameBegin() override { ++frames; }
  void OnFixedStepBegin(float) override { ++steps; }
  void OnDraw() override { ++draws; }
  int frames = 0, steps = 0, draws = 0;
};

TEST(Systems, JoinTheFrameAndLeaveWhenDestroyed) {
  engine::Engine e;
  auto a = std::make_unique<CountingSystem>(e);
  CountingSystem b(e);
  e.Frame(0.04);
  EXPECT_EQ(a->frames, 1);
  EXPECT_EQ(a->steps, 2);
  EXPECT_EQ(a->draws, 1);
  a.reset();  // leaves by itself: the next frame must not call it
  e.Frame(0.02);
  EXPECT_EQ(b.frames, 2);
}

TEST(Systems, MayOutliveTheirEngineAndJoinAnother) {
  auto e = std::make_unique<engine::Engine>();
  auto s = std::make_unique<CountingSystem>(*e);
  e->Frame(0.02);
  e.reset();  // the system is let go, not left pointing at a dead engine
  engine::Engine next;
  next.AddSystem(s.get());
  next.Frame(0.02);
  EXPECT_EQ(s->frames, 2);
  s.reset();  // leaves `next`, which must not call it again
  next.Frame(0.02);
}

}  // namespace

namespace {

TEST(Systems, AreFoundByTypeWhileTheyExistAndOutOfTheFrameToo) {
  engine::Engine e;
  EXPECT_EQ(e.GetSystem<CountingSystem>(), nullptr);
  auto first = std::make_unique<CountingSystem>(e);
  CountingSystem second(e);
  EXPECT_EQ(e.GetSystem<CountingSystem>(), &second) << "the latest added";
  EXPECT_EQ(e.GetSystem<engine::EngineSystem>(), &second);
  // Out of the frame: no more hooks, still the engine's system.
  e.RemoveSystem(&second);
  e.Frame(0.02);
  EXPECT_EQ(second.frames, 0);
  EXPECT_EQ(first->frames, 1);
  EXPECT_EQ(e.GetSystem<CountingSystem>(), &second);
  e.AddSystem(&second);
  e.Frame(0.02);
  EXPECT_EQ(second.frames, 1);
  first.reset();
  EXPECT_EQ(e.GetSystem<CountingSystem>(), &second);
  // Joining another engine leaves this one.
  engine::Engine other;
  other.AddSystem(&second);
  EXPECT_EQ(e.GetSystem<CountingSystem>(), nullptr);
  EXPECT_EQ(other.GetSystem<CountingSystem>(), &second);
}

/// A service interface with a default, and the log of what happened to its objects.
struct Events {
  std::vector<std::string> lines;
};
class Greeter {
 public:
  explicit Greeter(std::string name, std::shared_ptr<Events> events)
      : m_name(std::move(name)), m_events(std::move(events)) {}
  virtual ~Greeter() {
    if (m_events) m_events->lines.push_back(m_name + " gone");
  }
  const std::string& name() const { return m_name; }
  static std::shared_ptr<Greeter> MakeDefault(engine::Engine& e) {
    return std::make_shared<Greeter>("default", e.Service<std::shared_ptr<Events>>());
  }

 private:
  std::string m_name;
  std::shared_ptr<Events> m_events;
};

/// Reads the greeter as its object goes: services outlive every object.
class Farewell final : public engine::Component {
 public:
  void OnDestroy() override {
    auto events = gameObject().engine().Service<std::shared_ptr<Events>>();
    events->lines.push_back("object sees " + gameObject().engine().Service<Greeter>().name());
  }
};

TEST(Services, AreMadeOnFirstUseReplacedBySetAndOutliveEveryObject) {
  auto events = std::make_shared<Events>();
  {
    engine::Engine e;
    e.Service<std::shared_ptr<Events>>() = events;
    Greeter& made = e.Service<Greeter>();
    EXPECT_EQ(made.name(), "default");
    EXPECT_EQ(&e.Service<Greeter>(), &made) << "one per engine, made once";

    auto mine = std::make_shared<Greeter>("double", events);
    std::shared_ptr<Greeter> old = e.SetService<Greeter>(mine);
    EXPECT_EQ(old->name(), "default");
    EXPECT_EQ(&e.Service<Greeter>(), mine.get());
    old.reset();
    EXPECT_EQ(events->lines, std::vector<std::string>{"default gone"});

    EXPECT_EQ(e.SetService<Greeter>(nullptr), mine) << "null gives the slot back to the default";
    EXPECT_EQ(e.Service<Greeter>().name(), "default");
    mine.reset();
    e.CreateObject("Leaving").AddComponent<Farewell>();
    events->lines.clear();
  }
  EXPECT_EQ(events->lines, (std::vector<std::string>{"object sees default", "default gone"}));
}

}  // namespace
