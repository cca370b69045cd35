// The timers' listener list: order, duplicates, removal while called, receivers destroyed
// without removing themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/frame/HandlerList.h"

namespace {

using game::HandlerList;
using game::MakeHandler;

// Checks a listener list that calls its entries in the order they were added. Each Tick writes its
// name and the value into a vector shared by the test, so the strings show who was called and
// when. A Tick given a list and a target also removes that target from inside its own call.
struct Tick : engine::Object {
  Tick(std::string n, std::vector<std::string>& o) : name(std::move(n)), out(o) {}
  std::string name;
  // Held by reference, so the vector has to outlive the Tick; the tests declare it first.
  std::vector<std::string>& out;
  HandlerList<int>* list = nullptr;
  Tick* removes = nullptr;  // removed by this one when it is called
  void On(const int& v) {
    out.push_back(name + std::to_string(v));
    // Builds a new handler just for its key, which depends on the object and method and not on the
    // handler value that was added.
    if (removes && list) list->Remove(MakeHandler(removes, &Tick::On).key);
  }
};

TEST(HandlerList, CallsInRegistrationOrderAndRefusesASecondRegistration) {
  std::vector<std::string> out;
  Tick a("a", out), b("b", out);
  // This text is the start of the refusal message checked below, so it is worded as the subject of
  // a sentence.
  HandlerList<int> list("ticks: this listener");
  EXPECT_TRUE(list.Add(MakeHandler(&a, &Tick::On)));
  EXPECT_TRUE(list.Add(MakeHandler(&b, &Tick::On)));
  engine::LogCapture log;
  EXPECT_FALSE(list.Add(MakeHandler(&a, &Tick::On)));
  EXPECT_TRUE(log.Contains("ticks: this listener is already registered"));
  list.Call(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
  list.Remove(MakeHandler(&a, &Tick::On).key);  // a freshly made handler finds the entry
  list.Call(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(HandlerList, OneRemovedByAnEarlierHandlerOfTheSameCallIsNotCalled) {
  std::vector<std::string> out;
  Tick a("a", out), b("b", out);
  HandlerList<int> list("ticks");
  a.list = &list;
  // b comes after a, so the entry disappears before the running call has reached it.
  a.removes = &b;
  list.Add(MakeHandler(&a, &Tick::On));
  list.Add(MakeHandler(&b, &Tick::On));
  list.Call(1);
  EXPECT_EQ(out, std::vector<std::string>{"a1"});
  EXPECT_EQ(list.Count(), 1u);
}

TEST(HandlerList, AReceiverDestroyedWithoutRemovingItselfIsSkippedAndDropped) {
  std::vector<std::string> out;
  Tick a("a", out);
  auto gone = std::make_unique<Tick>("g", out);
  HandlerList<int> list("ticks");
  list.Add(MakeHandler(gone.get(), &Tick::On));
  list.Add(MakeHandler(&a, &Tick::On));
  gone.reset();
  // Counted before any Call, so a dead receiver must not need a walk to drop out of the count.
  EXPECT_EQ(list.Count(), 1u);
  list.Call(3);
  EXPECT_EQ(out, std::vector<std::string>{"a3"});
  auto next = std::make_unique<Tick>("n", out);
  EXPECT_TRUE(list.Add(MakeHandler(next.get(), &Tick::On)));
}

}  // namespace
