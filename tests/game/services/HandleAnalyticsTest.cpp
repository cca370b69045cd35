// The analytics facade: first-frame readiness, persistence rule, event names.
#include <gtest/gtest.h>

#include "engine/core/HeadlessLoop.h"
#include "engine/platform/Log.h"
#include "game/services/HandleAnalytics.h"

namespace {

// The recorder is built from `e`, so it has to be declared after it. It is installed before a test
// creates the component, which looks for the service in its first frames.
class Analytics : public ::testing::Test {
 protected:
  void SetUp() override { e.SetService<engine::AnalyticsService>(recorder); }
  engine::Engine e;
  engine::HeadlessLoop loop{e};
  std::shared_ptr<engine::RecordingAnalytics> recorder = std::make_shared<engine::RecordingAnalytics>(e);
};

TEST_F(Analytics, FirstFrameChecksTheServiceThenEnablesCollection) {
  // Switched off beforehand, so that finding it on later shows the component enabled it. Until a
  // frame has run, the status reads UnavailableOther.
  recorder->enabledState = false;
  auto& a = e.CreateObject("Analytics").AddComponent<game::HandleAnalytics>();
  EXPECT_EQ(a.dependencyStatus, engine::DependencyStatus::UnavailableOther);
  loop.RunFrames(3);
  EXPECT_EQ(a.dependencyStatus, engine::DependencyStatus::Available);
  EXPECT_TRUE(recorder->enabledState);
  ASSERT_EQ(recorder->properties.size(), 1u);
  EXPECT_EQ(recorder->properties[0].second, game::HandleAnalytics::kSignUpProvider);
}

TEST_F(Analytics, UnavailableServiceIsLoggedAndLeftOff) {
  engine::LogCapture log;
  // The service's answer is set before the component starts; any status but the available one
  // would do to test that collection stays off, and the log must name it.
  recorder->answer = engine::DependencyStatus::UnavailableMissing;
  recorder->enabledState = false;
  auto& a = e.CreateObject("Analytics").AddComponent<game::HandleAnalytics>();
  loop.RunFrames(3);
  EXPECT_EQ(a.dependencyStatus, engine::DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(recorder->enabledState);
  EXPECT_TRUE(log.Contains("UnavailableMissing"));
}

TEST_F(Analytics, LaterCopiesRemoveThemselvesAndTheFirstSurvivesSceneLoads) {
  e.scenes().Register(1, "Home", [](engine::Engine&) { return true; });
  auto& first = e.CreateObject("A").AddComponent<game::HandleAnalytics>();
  e.CreateObject("B").AddComponent<game::HandleAnalytics>();
  // The second copy is gone after one frame, and the first remains the instance. LoadScene then
  // has to leave its object in place, since events depend on no scene.
  loop.RunFrames(1);
  EXPECT_EQ(e.Find("B"), nullptr);
  e.scenes().LoadScene(1);
  EXPECT_EQ(game::HandleAnalytics::Instance(), &first);
  EXPECT_NE(e.Find("A"), nullptr);
}

// The logging calls are static and take the engine, so no component is created here. Plain
// concatenation gives LEVEL_PLAY_7, while WithLevel pads 7 to 007 and leaves 123 as it is.
TEST_F(Analytics, EventsNeedNoInstanceAndLevelsArePaddedToThreeDigits) {
  game::HandleAnalytics::LogEventWithString(e, std::string(game::HandleAnalytics::LEVEL_PLAY) + "7");
  game::HandleAnalytics::LogEventWithString(
      e, game::HandleAnalytics::WithLevel(game::HandleAnalytics::LEVEL_WIN, 7));
  game::HandleAnalytics::LogEventWithString(
      e, game::HandleAnalytics::WithLevel(game::HandleAnalytics::LEVEL_FAIL, 123));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"LEVEL_PLAY_7", "LEVEL_WIN_007", "LEVEL_FAIL_123"}));
}

}  // namespace
