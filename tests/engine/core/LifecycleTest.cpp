// The hook order a component can rely on.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/HeadlessLoop.h"

using bqtest::Journal;
using bqtest::Recorder;
using engine::Engine;
using engine::GameObject;
using Strings = std::vector<std::string>;

namespace {

// The journal outlives each test, so SetUp() empties it. The loop is built from the engine, so the
// engine must be declared first: members are constructed in the order of their declaration.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Recorder& Add(GameObject& go, const char* label) { return go.AddComponent<Recorder>(label); }
  Engine engine;
  engine::HeadlessLoop loop{engine};
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject& go = engine.CreateObject("A");
  Recorder& r = Add(go, "a");
  // AddComponent() has already run Awake and OnEnable on the active object; no frame was needed.
  EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable"}));
  EXPECT_EQ(r.updates, 0);
  loop.RunFrames(1);
  // Start and the first Update fall in the same frame. The recorder counts its updates instead of
  // writing them to the journal.
  EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "a.Start"}));
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.lateUpdates, 1);
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivated) {
  GameObject& go = engine.CreateObject("A");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  // Frames go by without waking the component: while its object is inactive it gets no hook at
  // all, not even Awake.
  loop.RunFrames(2);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(r.updates, 0);
  go.SetActive(true);
  loop.RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(Lifecycle, DisabledComponentStillWakesButDoesNotEnable) {
  GameObject& go = engine.CreateObject("A");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  // Switched off while the object is still inactive, so the component is already disabled when its
  // Awake comes. Awake depends on the object alone; OnEnable and Start wait for the component's
  // own switch as well.
  r.SetEnabled(false);
  go.SetActive(true);
  loop.RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"a.Awake"}));
  r.SetEnabled(true);
  loop.RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndStartRunsOnce) {
  GameObject& parent = engine.CreateObject("P");
  GameObject& child = engine.CreateObject("C", &parent.transform());
  Add(parent, "p");
  Recorder& c = Add(child, "c");
  loop.RunFrames(1);
  Journal().clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child keeps its own switch on; only the parent holds it inactive. That is why it comes
  // back with the parent below without a call of its own.
  EXPECT_TRUE(child.activeSelf());
  // Both are told at once, the parent's component before the child's.
  EXPECT_EQ(Journal(), (Strings{"p.OnDisable", "c.OnDisable"}));
  const int updates = c.updates;
  loop.RunFrames(3);
  EXPECT_EQ(c.updates, updates);
  parent.SetActive(true);
  loop.RunFrames(1);
  // The journal was not cleared in between, so it holds both halves. Neither Awake nor Start
  // appears again: they run once in a component's life.
  EXPECT_EQ(Journal(), (Strings{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ChildMadeActiveUnderInactiveParentWaits) {
  GameObject& parent = engine.CreateObject("P");
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("C", &parent.transform());
  Add(child, "c");
  EXPECT_TRUE(Journal().empty());
  // Leaving the inactive parent makes the child active in the hierarchy, and it wakes inside this
  // call without waiting for a frame.
  child.transform().SetParent(nullptr);
  EXPECT_EQ(Journal(), (Strings{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefsExpireAtFrameEnd) {
  GameObject& go = engine.CreateObject("A");
  Recorder& r = Add(go, "a");
  GameObject& child = engine.CreateObject("C", &go.transform());
  engine::Ref<GameObject> ref(&go);
  engine::Ref<Recorder> compRef(&r);
  engine::Ref<GameObject> childRef(&child);
  loop.RunFrames(1);
  Journal().clear();

  engine.Destroy(&go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // Find() skips an object from the moment its destruction is asked for, although references to it
  // stay valid until the frame ends.
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_TRUE(Journal().empty());
  loop.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  // The child was never named in the Destroy() call; it goes with its parent.
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Journal(), (Strings{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

/// Destroys another object from its Update.
class Killer : public engine::Component {
 public:
  engine::Ref<GameObject> victim;
  void Update() override { gameObject().engine().Destroy(victim.Get()); }
};

/// Counts into a variable that outlives it.
class Counter : public engine::Component {
 public:
  int* updates = nullptr;
  int* lateUpdates = nullptr;
  void Update() override { ++*updates; }
  void LateUpdate() override { ++*lateUpdates; }
};

TEST_F(Lifecycle, ObjectDestroyedEarlierInTheFrameGetsNoMoreHooks) {
  int updates = 0;
  int lateUpdates = 0;
  // The killer must be created first: updates run in the order of enabling, and the test needs its
  // request to come before the victim's turn.
  Killer& killer = engine.CreateObject("K").AddComponent<Killer>();
  GameObject& go = engine.CreateObject("A");
  Counter& c = go.AddComponent<Counter>();
  // The hooks write through these pointers without a check, so both must be set before the first
  // frame.
  c.updates = &updates;
  c.lateUpdates = &lateUpdates;
  loop.RunFrames(1);
  ASSERT_EQ(updates, 1);
  killer.victim = &go;
  loop.RunFrames(1);  // the killer updates first, so the victim's Update is skipped
  EXPECT_EQ(updates, 1);
  // The request also costs the victim its LateUpdate in that same frame, so both counts stay at 1
  // from the frame before.
  EXPECT_EQ(lateUpdates, 1);
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

/// Destroys its own object from Awake, and something else from Update.
class SelfDestroyer : public engine::Component {
 public:
  // Runs inside AddComponent(). The object is only marked here and lives until the frame ends, so
  // the test can still add a recorder to it.
  void Awake() override { gameObject().engine().Destroy(&gameObject()); }
  void Update() override { ++updates; }
  int updates = 0;
};

TEST_F(Lifecycle, DestroyDuringAwakeSkipsEveryLaterHook) {
  GameObject& go = engine.CreateObject("A");
  go.AddComponent<SelfDestroyer>();
  Recorder& r = Add(go, "a");  // added after the destroy request
  (void)r;
  engine::Ref<GameObject> ref(&go);
  loop.RunFrames(1);
  EXPECT_FALSE(ref);
  // The recorder was added to a doomed object: it never woke, so no hook ran at all.
  EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject& go = engine.CreateObject("A");
  Recorder& r = Add(go, "a");
  Add(go, "b");
  loop.RunFrames(1);
  Journal().clear();
  engine.Destroy(&r);
  // Both recorders are still in the component list at this point; the lookup passes over "a" and
  // returns the next match.
  EXPECT_EQ(go.GetComponent<Recorder>()->label, "b");  // the doomed one is not found
  loop.RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"a.OnDisable", "a.OnDestroy"}));
  ASSERT_EQ(go.components().size(), 1u);
}

/// Turns its own object off the first time it is enabled.
class Flipper : public engine::Component {
 public:
  void OnEnable() override {
    if (!flipped) {
      // Set before the object is switched off and kept from then on, so the second activation goes
      // through undisturbed.
      flipped = true;
      gameObject().SetActive(false);
    }
  }
  bool flipped = false;
};

TEST_F(Lifecycle, DeactivationInsideOnEnableLeavesLaterComponentsAsleep) {
  GameObject& go = engine.CreateObject("A");
  go.SetActive(false);
  // The order of adding matters: the flipper must be enabled before "b" has its turn.
  go.AddComponent<Flipper>();
  Add(go, "b");
  go.SetActive(true);
  EXPECT_FALSE(go.activeInHierarchy());
  // b woke only when its turn came; by then the object was off again.
  EXPECT_TRUE(Journal().empty());
  go.SetActive(true);
  // The flipper leaves the object on this time, so "b" has its first Awake only now.
  EXPECT_EQ(Journal(), (Strings{"b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndStopAtZero) {
  GameObject& go = engine.CreateObject("A");
  Recorder& r = Add(go, "a");
  loop.RunSeconds(1.0);  // 60 frames of 1/60 s: 50 steps of 0.02 s
  EXPECT_EQ(r.fixedUpdates, 50);
  engine.time().timeScale = 0.0f;
  loop.RunSeconds(1.0);
  EXPECT_EQ(r.fixedUpdates, 50);
  // 60 frames in each of the two seconds: scale 0 stops the fixed steps but not Update.
  EXPECT_EQ(r.updates, 120);  // frames go on
  engine.time().timeScale = 0.5f;
  loop.RunSeconds(1.0);
  // Half scale turns 1 s into 0.5 s of game time, which is 25 steps of 0.02 s: 50 + 25 = 75. Fixed
  // time is then 75 × 0.02 = 1.5 s.
  EXPECT_EQ(r.fixedUpdates, 75);
  EXPECT_NEAR(engine.time().fixedTime, 1.5, 1e-9);

  // A hold freezes the game whatever the scale says, and leaves the scale as it was.
  ++engine.time().holds;
  loop.RunSeconds(1.0);
  EXPECT_EQ(r.fixedUpdates, 75);
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f);
  EXPECT_EQ(engine.time().timeScale, 0.5f);
  --engine.time().holds;
  loop.RunSeconds(1.0);
  // With the hold gone the untouched scale of 0.5 applies again: 75 + 25 = 100.
  EXPECT_EQ(r.fixedUpdates, 100);
}

TEST_F(Lifecycle, FindersSeeInterfacesAndSkipInactive) {
  // The interface does not derive from Component, so the finders must go by the actual type of
  // each component.
  struct IThing {
    virtual ~IThing() = default;
  };
  struct Thing : engine::Component, IThing {};
  GameObject& root = engine.CreateObject("Root");
  GameObject& a = engine.CreateObject("A", &root.transform());
  GameObject& b = engine.CreateObject("B", &a.transform());
  Thing& t = b.AddComponent<Thing>();
  EXPECT_EQ(root.GetComponentInChildren<IThing>(), &t);
  // The search upwards begins with the object itself, where the component sits.
  EXPECT_EQ(b.GetComponentInParent<IThing>(), &t);
  EXPECT_EQ(engine.FindObjectOfType<IThing>(), &t);
  // Switching off A hides B below it, although B's own switch is still on. Passing true to the
  // finder brings inactive objects back in.
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<IThing>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<IThing>(true), &t);
  EXPECT_EQ(engine.FindObjectOfType<Thing>(), nullptr);
  engine::Ref<IThing> ref(&t);
  EXPECT_TRUE(ref);
  // Destroys the component's grandparent: a reference held through the interface must expire with
  // the object as well.
  engine.Destroy(&root);
  loop.RunFrames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
