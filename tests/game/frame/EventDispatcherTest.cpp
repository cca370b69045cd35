// The dispatch walk: order, removals during a dispatch, identity keys, duplicates, re-entry,
// and receivers destroyed without unregistering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/data/EventItemChange.h"
#include "game/frame/EventDispatcher.h"

using game::EventDispatcher;
namespace EventStruct = game::EventStruct;

namespace {

// Checks the dispatcher's walk by logging each call as "name:value" in one shared vector, so the
// order of the strings is the order of the calls. The fixture points the two globals at its own
// log and engine, then registers A, B and C; a plain dispatch therefore logs C, B, A. Recorders
// can remove others or dispatch again from inside their handler, which is how the tests disturb a
// walk while it is running.
struct Probe : game::IEventParams {
  int value = 0;
};

struct Recorder;
// Both globals must point at live objects before any Recorder::On runs; the fixture's SetUp sets
// them anew for each test.
std::vector<std::string>* g_calls = nullptr;
engine::Engine* g_engine = nullptr;  // the test's engine, whose table the recorders use

struct Recorder : engine::Object {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<Recorder*> removeOnCall;  // recorders this one removes when called
  // Works once: On clears it before dispatching, because the nested walk reaches this same
  // recorder again and would otherwise recurse without end.
  bool dispatchAgain = false;
  void On(const Probe& p) {
    // Logged before any removal, so a recorder that removes itself still shows its own call.
    g_calls->push_back(name + ":" + std::to_string(p.value));
    for (Recorder* r : removeOnCall) EventDispatcher::RemoveListener(*g_engine, r, &Recorder::On);
    if (dispatchAgain) {
      dispatchAgain = false;
      // The empty braces initialise the IEventParams base of the aggregate. The value goes up by
      // one so that the log tells nested calls from outer ones.
      EventDispatcher::Dispatch(*g_engine, Probe{{}, p.value + 1});
    }
  }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    g_engine = &e;
    for (Recorder* r : {&A, &B, &C}) EventDispatcher::AddListener(e, r, &Recorder::On);
  }
  engine::Engine e;
  std::vector<std::string> calls;
  // Declared after the engine, so they are destroyed before it, and without unregistering.
  Recorder A{"A"}, B{"B"}, C{"C"};
};

TEST_F(EventDispatcherTest, CallsTheLatestRegistrationFirst) {
  EventDispatcher::Dispatch(e, Probe{{}, 7});
  EXPECT_EQ(calls, (std::vector<std::string>{"C:7", "B:7", "A:7"}));
}

// The expected strings are the log of the first dispatch only; the test works out the second one
// from the removed letters.
struct RemovalCase {
  const char* what;
  char remover;
  std::vector<char> removed;
  std::vector<std::string> expected;
};

class RemovalDuringDispatch : public EventDispatcherTest,
                              public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDispatch, NeitherBreaksTheWalkNorCallsTwice) {
  const auto& c = GetParam();
  auto pick = [&](char n) { return n == 'A' ? &A : n == 'B' ? &B : &C; };
  // The removals stay armed for the second dispatch too. In "B removes C" B then asks again for C,
  // which is already gone, and that must do no harm.
  for (char r : c.removed) pick(c.remover)->removeOnCall.push_back(pick(r));
  EventDispatcher::Dispatch(e, Probe{{}, 1});
  EXPECT_EQ(calls, c.expected) << c.what;
  calls.clear();
  EventDispatcher::Dispatch(e, Probe{{}, 2});  // removed listeners stay removed
  std::vector<std::string> second;
  // Listed in walk order, latest registration first. With C removed this gives "B:2", "A:2"; with
  // everyone removed it stays empty.
  for (char n : {'C', 'B', 'A'})
    if (std::find(c.removed.begin(), c.removed.end(), n) == c.removed.end())
      second.push_back(std::string(1, n) + ":2");
  EXPECT_EQ(calls, second) << c.what;
}

// Where the removed listener stands in the walk decides the result. C runs first, so removing A
// and B leaves only "C:1"; A runs last, so removing everyone still logs all three calls.
INSTANTIATE_TEST_SUITE_P(
    Walk, RemovalDuringDispatch,
    ::testing::Values(RemovalCase{"B removes itself", 'B', {'B'}, {"C:1", "B:1", "A:1"}},
                      RemovalCase{"C removes A and B", 'C', {'A', 'B'}, {"C:1"}},
                      RemovalCase{"C removes itself", 'C', {'C'}, {"C:1", "B:1", "A:1"}},
                      RemovalCase{"B removes C, already called", 'B', {'C'}, {"C:1", "B:1", "A:1"}},
                      RemovalCase{"A removes everyone", 'A', {'A', 'B', 'C'}, {"C:1", "B:1", "A:1"}}));

TEST_F(EventDispatcherTest, AFreshlyMadeHandlerRemovesTheRegisteredOne) {
  const auto fresh = game::MakeHandler(&B, &Recorder::On);  // a new value, same object and method
  EventDispatcher::RemoveListener(e, fresh);
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 2u);
  EventDispatcher::Dispatch(e, Probe{{}, 3});
  EXPECT_EQ(calls, (std::vector<std::string>{"C:3", "A:3"}));
}

TEST_F(EventDispatcherTest, DuplicateRegistrationIsRefusedWithAnError) {
  // The capture has to exist before the second AddListener, whose message it is there to catch.
  engine::LogCapture log;
  EXPECT_FALSE(EventDispatcher::AddListener(e, &A, &Recorder::On));
  EXPECT_TRUE(log.Contains("already registered"));
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
  EventDispatcher::Dispatch(e, Probe{{}, 4});
  // One "A:4" shows that the refused registration left the first entry working and added no second
  // one.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A:4"), 1);
}

TEST_F(EventDispatcherTest, ANestedDispatchOfTheSameTypeKeepsTheOuterWalkWhole) {
  B.dispatchAgain = true;
  EventDispatcher::Dispatch(e, Probe{{}, 10});
  // The outer walk goes on to A after B's nested dispatch called everyone with 11.
  EXPECT_EQ(calls, (std::vector<std::string>{"C:10", "B:10", "C:11", "B:11", "A:11", "A:10"}));
}

TEST_F(EventDispatcherTest, UnknownTypesAndAbsentHandlersAreIgnored) {
  // Nothing in this engine listens to BossChange, so the dispatch has to cope with a type that has
  // no listeners.
  EventDispatcher::Dispatch(e, EventStruct::BossChange{});
  Recorder stranger{"X"};
  EventDispatcher::RemoveListener(e, &stranger, &Recorder::On);
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, AReceiverDestroyedWithoutUnregisteringIsSkippedAndDropped) {
  auto gone = std::make_unique<Recorder>("D");
  EventDispatcher::AddListener(e, gone.get(), &Recorder::On);
  ASSERT_EQ(EventDispatcher::ListenerCount<Probe>(e), 4u);
  gone.reset();  // no RemoveListener: the table must not reach it
  // The count falls as soon as the receiver is gone, before any dispatch has walked the table.
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
  EventDispatcher::Dispatch(e, Probe{{}, 5});
  EXPECT_EQ(calls, (std::vector<std::string>{"C:5", "B:5", "A:5"}));
  // Its entry is gone, so a new receiver (whatever its address) registers freely.
  auto next = std::make_unique<Recorder>("E");
  EXPECT_TRUE(EventDispatcher::AddListener(e, next.get(), &Recorder::On));
  EventDispatcher::RemoveListener(e, next.get(), &Recorder::On);
}

// A component that registers when enabled and, wrongly, never unregisters.
class Forgetful : public engine::Component {
 public:
  int heard = 0;
  // Runs as part of AddComponent, so the component is registered by the time the test dispatches.
  void OnEnable() override { EventDispatcher::AddListener(gameObject().engine(), this, &Forgetful::On); }
  void On(const Probe&) { ++heard; }
};

TEST_F(EventDispatcherTest, AComponentDestroyedByTheEngineIsNoLongerCalled) {
  auto& go = e.CreateObject("Listener");
  Forgetful& f = go.AddComponent<Forgetful>();
  EventDispatcher::Dispatch(e, Probe{{}, 6});
  // Read now, because f refers to freed memory once the frame below has destroyed the object.
  EXPECT_EQ(f.heard, 1);
  e.Destroy(&go);
  e.Frame(0.016);  // freed at the end of the frame
  // Drops the three "6" entries of the first dispatch, leaving the log to the second alone.
  calls.clear();
  EventDispatcher::Dispatch(e, Probe{{}, 7});
  EXPECT_EQ(calls, (std::vector<std::string>{"C:7", "B:7", "A:7"}));
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
}

TEST(EventStructTest, ItemChangeIsMadeFromAStack) {
  // The sign must survive: a stack of -120 coins becomes a change of -120, not its size.
  const EventStruct::EventItemChange e(game::ItemStack(game::ItemID::Coin, -120));
  EXPECT_EQ(e.ItemID, game::ItemID::Coin);
  EXPECT_EQ(e.Change, -120);
}

}  // namespace
