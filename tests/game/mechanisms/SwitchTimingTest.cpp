// A switch drives its targets in list order, `timeDelay` seconds of game time apart, each
// call in a routine of its own that dies with the switch. A recording target writes down
// (time, value) of every call.
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/mechanisms/SwitchBase.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

using Calls = std::vector<std::pair<double, bool>>;

class SwitchTiming : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    sw = &engine.CreateObject("Switch").AddComponent<game::SwitchBase>();
    a = &Recorder("A");
    b = &Recorder("B");
    c = &Recorder("C");
    // In between: an object without a receiver and an empty entry, both skipped at no cost.
    auto& plain = engine.CreateObject("Plain");
    sw->lstObj = {&a->gameObject(), &plain, nullptr, &b->gameObject(), &c->gameObject()};
    sw->timeDelay = 0.5f;
    engine.Frame(0.01f);
  }
  /// Game time now.
  double Now() { return engine.time().time; }
  /// The calls shifted to start from `t0`, for comparison.
  static Calls From(const Calls& calls, double t0) {
    Calls out;
    for (const auto& [t, v] : calls) out.emplace_back(t - t0, v);
    return out;
  }
  static void ExpectCalls(const Calls& got, const Calls& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 0.011) << "call " << i;  // one frame of 0.01 s
      EXPECT_EQ(got[i].second, want[i].second) << "call " << i;
    }
  }

  game::SwitchBase* sw = nullptr;
  switchtest::RecordingSwitch *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(SwitchTiming, TargetsFollowInListOrderWithTheDelayBetweenAndSkippedEntriesCostNothing) {
  const double t0 = Now();
  sw->TurnOn(true);
  Run(2.0);
  ExpectCalls(From(a->calls, t0), {{0.0, true}});
  ExpectCalls(From(b->calls, t0), {{0.5, true}});
  ExpectCalls(From(c->calls, t0), {{1.0, true}});
}

TEST_F(SwitchTiming, OnThenQuicklyOffReachesTheTargetsInterleaved) {
  const double t0 = Now();
  sw->TurnOn(true);
  Run(0.25);
  sw->TurnOn(false);  // a second routine; the first keeps running
  Run(2.0);
  ExpectCalls(From(a->calls, t0), {{0.0, true}, {0.25, false}});
  ExpectCalls(From(b->calls, t0), {{0.5, true}, {0.75, false}});
  ExpectCalls(From(c->calls, t0), {{1.0, true}, {1.25, false}});
}

TEST_F(SwitchTiming, TheDelayIsGameTimeAndStandsStillWhileTheGameIsPaused) {
  const double real0 = engine.time().unscaledTime;
  sw->TurnOn(true);
  engine.time().timeScale = 0.0f;  // the pause page
  Run(3.0);
  EXPECT_TRUE(b->calls.empty()) << "no game time passed";
  engine.time().timeScale = 1.0f;
  Run(0.6);
  ASSERT_EQ(b->calls.size(), 1u);
  EXPECT_GT(engine.time().unscaledTime - real0, 3.5);
}

TEST_F(SwitchTiming, ADelayOfZeroDrivesEveryTargetAtOnce) {
  sw->timeDelay = 0.0f;
  const double t0 = Now();
  sw->TurnOn(false);
  ExpectCalls(From(a->calls, t0), {{0.0, false}});
  ExpectCalls(From(b->calls, t0), {{0.0, false}});
  ExpectCalls(From(c->calls, t0), {{0.0, false}});
}

struct Ending {
  const char* name;
  bool destroy;  // else the switch's object is deactivated
};

class SwitchEnding : public SwitchTiming, public ::testing::WithParamInterface<Ending> {};

TEST_P(SwitchEnding, EveryRoutineDiesWithTheSwitch) {
  sw->TurnOn(true);
  Run(0.2);
  sw->TurnOn(false);
  Run(0.1);
  if (GetParam().destroy)
    engine.Destroy(&sw->gameObject());
  else
    sw->gameObject().SetActive(false);
  Run(2.0);
  EXPECT_EQ(a->calls.size(), 2u) << "both routines had reached A";
  EXPECT_TRUE(b->calls.empty()) << "no routine survived to reach B";
  EXPECT_TRUE(c->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, SwitchEnding,
                         ::testing::Values(Ending{"Destroyed", true}, Ending{"Deactivated", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitchTiming, AZoneIsOnWhileAnythingIsInsideIt) {
  // The plain switch as a trigger zone: entering turns it on, leaving off.
  sw->timeDelay = 0.0f;
  sw->lstObj = {&a->gameObject()};
  auto& zone = sw->gameObject();
  zone.SetLayer(engine::LayerSettings::Current().Find("Trigger"));
  auto& box = zone.AddComponent<engine::BoxCollider2D>();
  box.SetTrigger(true);
  box.SetSize({2, 2});
  Ground(-1.0f);
  game::Ball& ball = TemplateBall({-3, -0.5f});
  Run(0.3);
  EXPECT_TRUE(a->calls.empty());
  auto* body = ball.GetComponent<engine::Rigidbody2D>();
  body->SetPosition({0, -0.5f});
  Run(0.2);
  EXPECT_TRUE(sw->Status()) << "the ball is inside";
  ASSERT_EQ(a->calls.size(), 1u);
  EXPECT_TRUE(a->calls[0].second);
  body->SetPosition({3, -0.5f});
  Run(0.2);
  EXPECT_FALSE(sw->Status()) << "the ball left";
  ASSERT_EQ(a->calls.size(), 2u);
  EXPECT_FALSE(a->calls[1].second);
}

}  // namespace
