// Each per-frame pass visits only the components that override its hook, keeps their order,
// and follows them through disabling, enabling and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Shared by the hooks of every component here and by the tests. It is static, so entries stay from
// one test to the next until SetUp() or a test clears them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The name prefixes each entry, so two of these on one object can be told apart, as "u1" and "u2"
// are in the order test.
struct OnlyUpdate : Component {
  explicit OnlyUpdate(std::string n = "u") : name(std::move(n)) {}
  void Update() override { Calls().push_back(name + ".Update"); }
  std::string name;
};
struct OnlyFixed : Component {
  void FixedUpdate() override { Calls().push_back("f.FixedUpdate"); }
};
struct OnlyLate : Component {
  void LateUpdate() override { Calls().push_back("l.LateUpdate"); }
};
struct AllThree : Component {
  void FixedUpdate() override { Calls().push_back("a.FixedUpdate"); }
  void Update() override { Calls().push_back("a.Update"); }
  void LateUpdate() override { Calls().push_back("a.LateUpdate"); }
};
struct NoHook : Component {};
// Inherits its Update from a base that overrides it: still an Update component.
struct InheritsUpdate : OnlyUpdate {
  InheritsUpdate() : OnlyUpdate("i") {}
};

class HookPasses : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  // One frame of exactly one physics step.
  void Frame() { engine.Frame(engine.time().fixedDeltaTime); }
  // The defaulted comparison lets one EXPECT_EQ check all three pass sizes together.
  struct Sizes {
    std::size_t fixed, update, late;
    bool operator==(const Sizes&) const = default;
  };
  Sizes Passes() const { return {engine.FixedPassSize(), engine.UpdatePassSize(), engine.LatePassSize()}; }
  Engine engine;
};

TEST_F(HookPasses, AComponentStaysOnlyInThePassesOfItsOwnHooks) {
  struct Case {
    const char* what;
    void (*add)(GameObject&);
    Sizes afterFirstFrame;
  };
  const Case cases[] = {
      {"only Update", [](GameObject& g) { g.AddComponent<OnlyUpdate>(); }, {0, 1, 0}},
      {"only FixedUpdate", [](GameObject& g) { g.AddComponent<OnlyFixed>(); }, {1, 0, 0}},
      {"only LateUpdate", [](GameObject& g) { g.AddComponent<OnlyLate>(); }, {0, 0, 1}},
      {"all three", [](GameObject& g) { g.AddComponent<AllThree>(); }, {1, 1, 1}},
      {"none", [](GameObject& g) { g.AddComponent<NoHook>(); }, {0, 0, 0}},
      {"Update from its base class", [](GameObject& g) { g.AddComponent<InheritsUpdate>(); }, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each case, so the sizes count this one component and nothing left by the
    // case before.
    Engine e;
    GameObject& go = e.CreateObject("A");
    c.add(go);
    EXPECT_EQ(e.RunningComponentCount(), 1u);
    // A new component enters all three passes whatever it overrides, so the sum is 1 + 1 + 1 = 3
    // even for NoHook.
    EXPECT_EQ(e.FixedPassSize() + e.UpdatePassSize() + e.LatePassSize(), 3u) << "all passes before a frame";
    // The sizes must have settled after the first frame; two more frames show that they stay that
    // way.
    for (int i = 0; i < 3; ++i) e.Frame(e.time().fixedDeltaTime);
    const Sizes got{e.FixedPassSize(), e.UpdatePassSize(), e.LatePassSize()};
    EXPECT_EQ(got, c.afterFirstFrame);
    // Leaving a pass is not the same as being disabled: NoHook is in no pass by now and still
    // counts as running.
    EXPECT_EQ(e.RunningComponentCount(), 1u);
  }
}

TEST_F(HookPasses, HooksStillRunInEnableOrderAndEveryFrame) {
  GameObject& go = engine.CreateObject("A");
  go.AddComponent<NoHook>();
  go.AddComponent<OnlyUpdate>("u1");
  go.AddComponent<AllThree>();
  go.AddComponent<OnlyLate>();
  go.AddComponent<OnlyUpdate>("u2");
  go.AddComponent<OnlyFixed>();
  // The whole fixed pass comes before the update pass, and that before the late pass. Within a
  // pass the order is that of the AddComponent calls, so "u1" comes before "a" and "u2" after it.
  const std::vector<std::string> frame = {"a.FixedUpdate", "f.FixedUpdate", "u1.Update",   "a.Update",
                                          "u2.Update",     "a.LateUpdate",  "l.LateUpdate"};
  for (int i = 0; i < 3; ++i) {
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), frame) << "frame " << i;
  }
}

TEST_F(HookPasses, DisabledEnabledAndDestroyedComponentsFollow) {
  GameObject& go = engine.CreateObject("A");
  auto& u = go.AddComponent<OnlyUpdate>();
  go.AddComponent<OnlyFixed>();
  Frame();
  EXPECT_EQ(Passes(), (Sizes{1, 1, 0}));
  u.SetEnabled(false);
  // Disabling takes the component out of its pass at once, with no frame in between.
  EXPECT_EQ(Passes(), (Sizes{1, 0, 0}));
  EXPECT_EQ(engine.RunningComponentCount(), 1u);
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"f.FixedUpdate"}));
  // Back on: into the passes of its own hooks only, without visiting the others again.
  u.SetEnabled(true);
  // Entering all three passes again, as a new component does, would read {2, 1, 1} here.
  EXPECT_EQ(Passes(), (Sizes{1, 1, 0}));
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"f.FixedUpdate", "u.Update"}));
  go.SetActive(false);
  EXPECT_EQ(Passes(), (Sizes{0, 0, 0}));
  EXPECT_EQ(engine.RunningComponentCount(), 0u);
  go.SetActive(true);
  // The object is active again, so its components are back in their passes when it is destroyed.
  // Destroy() only asks; the frame after it carries it out.
  engine.Destroy(&go);
  Frame();
  EXPECT_EQ(Passes(), (Sizes{0, 0, 0}));
  EXPECT_EQ(engine.RunningComponentCount(), 0u);
}

// A component that destroys its own object at once from its Update, beside empty ones.
struct DestroysItself : Component {
  void Update() override { gameObject().engine().DestroyImmediate(gameObject()); }
};

// In the first frame the empty components are still in the update pass, so the pass drops
// non-overriding components while one of its members destroys the object they belong to. The
// component on B comes later in the same pass and must still get its Update.
TEST_F(HookPasses, ImmediateDestructionInsideAPassIsSafe) {
  GameObject& a = engine.CreateObject("A");
  a.AddComponent<NoHook>();
  a.AddComponent<DestroysItself>();
  a.AddComponent<NoHook>();
  GameObject& b = engine.CreateObject("B");
  b.AddComponent<OnlyUpdate>();
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"u.Update"}));
  EXPECT_EQ(Passes(), (Sizes{0, 1, 0}));
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

}  // namespace
