// The dispatch walk: order, removals during a dispatch, identity keys, duplicates, re-entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/frame/EventDispatcher.h"

using game::EventDispatcher;
using game::EventStruct;

namespace {

// The base makes this an aggregate with two parts, so Probe{{}, 7} fills the base with the empty
// braces and value with 7.
struct Probe : game::IEventParams {
  int value = 0;
};

// A listener that logs each call as "name:value" and can then disturb the walk that called it, by
// removing listeners or by dispatching again. Its pointers are borrowed from the fixture.
struct Recorder {
  engine::Engine* engine = nullptr;
  std::vector<std::string>* calls = nullptr;
  std::string name;
  std::vector<Recorder*> removeOnCall;  // recorders this one removes when called
  bool dispatchAgain = false;
  void On(const Probe& p) {
    // The call is logged before any removal or nested dispatch, so the log shows the order in
    // which listeners were entered.
    calls->push_back(name + ":" + std::to_string(p.value));
    for (Recorder* r : removeOnCall) EventDispatcher::RemoveListener(*engine, r, &Recorder::On);
    if (dispatchAgain) {
      // The flag is cleared before dispatching, because the nested walk calls this recorder too
      // and would otherwise recurse without end.
      dispatchAgain = false;
      EventDispatcher::Dispatch(*engine, Probe{{}, p.value + 1});
    }
  }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration runs A, B, C, and the expected lists below depend on it: the walk goes C, B, A.
    for (Recorder* r : {&A, &B, &C}) EventDispatcher::AddListener(e, r, &Recorder::On);
  }
  engine::Engine e;
  std::vector<std::string> calls;
  // The recorders take the addresses of the engine and the log, so they are declared after both.
  Recorder A{&e, &calls, "A", {}}, B{&e, &calls, "B", {}}, C{&e, &calls, "C", {}};
};

TEST_F(EventDispatcherTest, CallsTheLatestRegistrationFirst) {
  EventDispatcher::Dispatch(e, Probe{{}, 7});
  EXPECT_EQ(calls, (std::vector<std::string>{"C:7", "B:7", "A:7"}));
}

// One row: who removes whom, and the calls expected from the first dispatch only. The second
// dispatch's list is worked out in the test.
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
  // Removals are only planned here; they happen inside the dispatch, when the remover is called.
  for (char r : c.removed) pick(c.remover)->removeOnCall.push_back(pick(r));
  EventDispatcher::Dispatch(e, Probe{{}, 1});
  EXPECT_EQ(calls, c.expected) << c.what;
  calls.clear();
  EventDispatcher::Dispatch(e, Probe{{}, 2});  // removed listeners stay removed
  std::vector<std::string> second;
  // The survivors are listed in walk order. With B removed, the second dispatch must give C:2,
  // A:2; with everyone removed, nothing.
  for (char n : {'C', 'B', 'A'})
    if (std::find(c.removed.begin(), c.removed.end(), n) == c.removed.end())
      second.push_back(std::string(1, n) + ":2");
  EXPECT_EQ(calls, second) << c.what;
}

// A removal shows in the first dispatch only if the walk has not reached the listener yet. C runs
// first, so removing A and B leaves just C:1, while A runs last, when all three have been logged.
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
  // The capture has to exist before the refused call, or the message would be missed.
  engine::LogCapture log;
  EXPECT_FALSE(EventDispatcher::AddListener(e, &A, &Recorder::On));
  EXPECT_TRUE(log.Contains("already registered"));
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
  EventDispatcher::Dispatch(e, Probe{{}, 4});
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A:4"), 1);
}

TEST_F(EventDispatcherTest, ANestedDispatchOfTheSameTypeKeepsTheOuterWalkWhole) {
  B.dispatchAgain = true;
  EventDispatcher::Dispatch(e, Probe{{}, 10});
  // The outer walk goes on to A after B's nested dispatch called everyone with 11.
  EXPECT_EQ(calls, (std::vector<std::string>{"C:10", "B:10", "C:11", "B:11", "A:11", "A:10"}));
}

TEST_F(EventDispatcherTest, UnknownTypesAndAbsentHandlersAreIgnored) {
  // Nothing listens for this type, and the Probe listeners must not be called for it.
  EventDispatcher::Dispatch(e, EventStruct::BossChange{});
  // It shares its method with the registered recorders but is another object, so removing it must
  // leave all three in place.
  Recorder stranger{&e, &calls, "X", {}};
  EventDispatcher::RemoveListener(e, &stranger, &Recorder::On);
  EXPECT_EQ(EventDispatcher::ListenerCount<Probe>(e), 3u);
  EXPECT_TRUE(calls.empty());
}

TEST(EventStructTest, ItemChangeIsMadeFromAStack) {
  // The negative count checks that the sign survives, so a loss of 120 is still a loss in the
  // event.
  const EventStruct::EventItemChange e(game::ItemStack(game::ItemID::Coin, -120));
  EXPECT_EQ(e.ItemID, game::ItemID::Coin);
  EXPECT_EQ(e.Change, -120);
}

}  // namespace
