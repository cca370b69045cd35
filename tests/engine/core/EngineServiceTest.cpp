// Services of the modules above the core: made once per engine, advanced after the routines
// and before LateUpdate, told when the engine ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Checks when an engine creates, advances and ends its services. A component and a service push
// words into one list shared by the whole process, which shows the order of steps within a frame;
// a test that reads it must clear it first. The service also adds up the game time and real time
// it is given. What it saw at the engine's end goes into a static, because the engine is out of
// scope by the time the test can look.
std::vector<std::string>& Order() {
  static std::vector<std::string> order;
  return order;
}

class Clocked : public engine::EngineService {
 public:
  void Advance(float scaled, float real) override {
    scaledSum += scaled;
    realSum += real;
    Order().push_back("service");
  }
  // Leaves -1 when no counter was set, which differs from the initial -2 that means no engine has
  // ended yet.
  void OnEngineEnd() override { endedWith = objectsAtEnd ? objectsAtEnd() : -1; }
  float scaledSum = 0, realSum = 0;
  std::function<int()> objectsAtEnd;
  static inline int endedWith = -2;
};

class Other : public engine::EngineService {
 public:
  void Advance(float, float) override { ++frames; }
  int frames = 0;
};

// Marks the frame's steps around the services.
class Marker : public engine::Component {
 public:
  void Fields(engine::FieldVisitor&) override {}
  void Start() override { StartRoutine(Loop()); }
  void Update() override { Order().push_back("update"); }
  void LateUpdate() override { Order().push_back("late"); }
  engine::Routine Loop() {
    for (;;) {
      Order().push_back("routine");
      co_await engine::NextFrame{};
    }
  }
};

TEST(EngineServices, OneOfEachTypePerEngineMadeOnFirstUse) {
  engine::Engine e;
  Clocked& a = e.Service<Clocked>();
  EXPECT_EQ(&e.Service<Clocked>(), &a);
  Other& b = e.Service<Other>();
  // The two classes are unrelated siblings, so their pointers compare only after a cast to void.
  EXPECT_NE(static_cast<void*>(&b), static_cast<void*>(&a));
  engine::Engine second;
  EXPECT_NE(&second.Service<Clocked>(), &a) << "each engine has its own";
}

TEST(EngineServices, AdvanceAfterTheRoutinesAndBeforeLateUpdateOnGameAndRealTime) {
  Order().clear();
  engine::Engine e;
  e.CreateObject("m").AddComponent<Marker>();
  Clocked& s = e.Service<Clocked>();
  e.Frame(0.25);  // the routine starts here
  // Drops the words of the first frame, in which the component also starts, so that the list holds
  // one ordinary frame.
  Order().clear();
  e.Frame(0.25);
  EXPECT_EQ(Order(), (std::vector<std::string>{"update", "routine", "service", "late"}));
  e.time().timeScale = 0;
  e.Frame(0.25);
  // Three frames of 0.25 have run, the last with the clock stopped: 0.25 + 0.25 + 0 of game time
  // against 0.75 of real time.
  EXPECT_FLOAT_EQ(s.scaledSum, 0.5f) << "a stopped game clock gives the service no game time";
  EXPECT_FLOAT_EQ(s.realSum, 0.75f);
}

TEST(EngineServices, HearTheEndOnceEveryObjectIsGone) {
  // Engines in other tests also write this static when they end, so it is reset before the one
  // under test is made.
  Clocked::endedWith = -2;
  {
    engine::Engine e;
    e.CreateObject("a");
    e.CreateObject("b");
    Clocked& s = e.Service<Clocked>();
    // Runs while the engine is being torn down and asks it for its count. Two objects were made,
    // so the 0 expected below shows that they went before the service was told.
    s.objectsAtEnd = [&e] { return static_cast<int>(e.ObjectCount()); };
  }
  EXPECT_EQ(Clocked::endedWith, 0);
}

}  // namespace
