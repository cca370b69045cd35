// Replays: the text format reads back what it wrote, refuses bad lines by number, and the
// recorder and player agree on the physics step of every event.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/level/Replay.h"

namespace {

using engine::Replay;
using engine::ReplayAction;

// Fills every field with something other than its usual starting value, so a field lost in writing
// or reading shows up as an inequality. The numbers also fit each other: 625 steps of 0.02 s make
// 12.5 s.
Replay Sample() {
  Replay r;
  r.level = "levels/grassfield/00.tmj";
  r.outcome = engine::ReplayOutcome::Won;
  r.coins = 7;
  r.time = 12.5;
  r.steps = 625;
  r.levelHash = "1c291ca3";
  // Two events share step 120, so the round trip also proves that equal steps are accepted and
  // keep their order. The last event sits on step 624, the highest index a replay of 625 steps
  // allows.
  r.events = {{0, ReplayAction::Press, "right"},    {120, ReplayAction::Press, "jump"},
              {120, ReplayAction::Press, "left"},   {135, ReplayAction::Release, "jump"},
              {400, ReplayAction::Release, "left"}, {624, ReplayAction::Release, "right"}};
  return r;
}

// Goes from struct to text, back to struct and to text again. Comparing both forms shows that
// nothing is lost in parsing and that saving a loaded replay leaves its text unchanged.
TEST(ReplayText, RoundTripsEveryField) {
  const Replay r = Sample();
  const std::string text = engine::WriteReplay(r);
  Replay back;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text, back, errors)) << (errors.empty() ? "" : errors[0].ToString());
  EXPECT_EQ(back, r);
  EXPECT_EQ(engine::WriteReplay(back), text);
  // The newlines on both sides pin the whole line, so extra words before or after the event would
  // fail.
  EXPECT_NE(text.find("\n120 press jump\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\noutcome won\n"), std::string::npos) << text;
}

// Holds the upper bound from the accepted side: 3600 s at 0.02 s a step is 180000 steps, and
// 179999 is then the last step an event may use. The StepsPastAnHour case below refuses 180001.
TEST(ReplayText, AnHourOfStepsIsTheLongestReplay) {
  Replay r;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(
      "ballquest-replay 1\nlevel l.tmj\noutcome playing\ntime 3600\nsteps 180000\n179999 press jump\n", r,
      errors))
      << errors[0].ToString();
  EXPECT_EQ(r.steps, engine::kMaxReplaySteps);
}

// Here steps comes before outcome and level, a comment trails a value, one line ends in a carriage
// return, and levelhash is absent. None of these may be an error.
TEST(ReplayText, ReadsCommentsBlankLinesAndHeaderInAnyOrder) {
  const char* text =
      "ballquest-replay 1\n# a comment\nsteps 10\n\noutcome lost   # fell\ncoins 0\nlevel "
      "levels/factory/03.tmj\n"
      "time 0.20\r\n3 press left\n";
  Replay r;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text, r, errors)) << errors[0].ToString();
  EXPECT_EQ(r.outcome, engine::ReplayOutcome::Lost);
  EXPECT_EQ(r.level, "levels/factory/03.tmj");
  // The carriage return after 0.20 must not end up in the number.
  EXPECT_DOUBLE_EQ(r.time, 0.2);
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0], (engine::ReplayEvent{3, ReplayAction::Press, "left"}));
}

// One refused text. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. The pointers refer to string literals, which live as long as the
// program.
struct BadReplay {
  const char* name;
  const char* text;
  const char* expected;  // the whole first error
};

class ReplayErrors : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayErrors, NameTheLine) {
  // Starts from a filled replay rather than an empty one, so a parser that clears or half fills
  // its output before it finds the error is caught by the last check.
  Replay r = Sample();
  std::vector<engine::ReplayParseError> errors;
  EXPECT_FALSE(engine::ParseReplay(GetParam().text, r, errors));
  // Must stop the test here, as the next line reads errors[0].
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].ToString(), GetParam().expected);
  EXPECT_EQ(r, Sample()) << "a refused replay leaves the output alone";
}

#define HEAD "ballquest-replay 1\nlevel l.tmj\noutcome won\nsteps 100\n"
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayErrors,
    ::testing::Values(
        BadReplay{"Empty", "", "line 1: empty: expected \"ballquest-replay 1\" first"},
        BadReplay{"WrongMagic", "replay 2\n", "line 1: expected \"ballquest-replay 1\" first"},
        BadReplay{"UnknownButton", HEAD "5 press up\n",
                  "line 5: unknown button \"up\" (expected right, left or jump)"},
        BadReplay{"BadAction", HEAD "5 hold right\n",
                  "line 5: an event is \"STEP press BUTTON\" or \"STEP release BUTTON\""},
        BadReplay{"Backwards", HEAD "9 press right\n4 press jump\n",
                  "line 6: step 4 comes before the previous event's step 9"},
        BadReplay{"DoublePress", HEAD "1 press right\n2 press right\n",
                  "line 6: \"right\" is pressed while already held"},
        BadReplay{"ReleaseUnheld", HEAD "1 release jump\n", "line 5: \"jump\" is released while not held"},
        BadReplay{"UnknownOutcome", "ballquest-replay 1\noutcome win\n",
                  "line 2: unknown outcome \"win\" (expected won, lost or playing)"},
        BadReplay{"DuplicateKey", HEAD "steps 4\n", "line 5: \"steps\" is given twice (first on line 4)"},
        BadReplay{"UnknownKey", HEAD "speed 3\n",
                  "line 5: unknown line \"speed\" (expected level, outcome, coins, time, steps, levelhash or "
                  "an event)"},
        BadReplay{"BadLevelHash", HEAD "levelhash 1C291CA3\n",
                  "line 5: levelhash must be 8 lower-case hex digits"},
        BadReplay{"BadCoins", HEAD "coins -3\n", "line 5: coins must be a whole number from 0"},
        BadReplay{"BadTime", HEAD "time soon\n", "line 5: time must be seconds from 0 to 3600 (one hour)"},
        BadReplay{"TimePastAnHour", HEAD "time 3600.01\n",
                  "line 5: time must be seconds from 0 to 3600 (one hour)"},
        // A four-line replay of 2^32 steps ran for two hours; 2^64 - 1 wrapped the session's
        // step sum. Both are past the hour a replay may last.
        BadReplay{"StepsPastAnHour", "ballquest-replay 1\nlevel l.tmj\noutcome won\nsteps 180001\n",
                  "line 4: steps must be a whole number from 0 to 180000 (one hour of play)"},
        BadReplay{"StepsOfTwoHours", "ballquest-replay 1\nlevel l.tmj\noutcome won\nsteps 4294967296\n",
                  "line 4: steps must be a whole number from 0 to 180000 (one hour of play)"},
        BadReplay{"StepsThatWrap",
                  "ballquest-replay 1\nlevel l.tmj\noutcome won\nsteps 18446744073709551615\n",
                  "line 4: steps must be a whole number from 0 to 180000 (one hour of play)"},
        BadReplay{"StepsPastUint64",
                  "ballquest-replay 1\nlevel l.tmj\noutcome won\nsteps 18446744073709551616\n",
                  "line 4: steps must be a whole number from 0 to 180000 (one hour of play)"},
        BadReplay{"MissingSteps", "ballquest-replay 1\nlevel l.tmj\noutcome won\n",
                  "line 5: missing \"steps\" line"},
        BadReplay{"EventAfterEnd", HEAD "100 press right\n",
                  "line 4: steps 100 ends before the last event's step 100"}),
    [](const ::testing::TestParamInfo<BadReplay>& info) { return info.param.name; });

/// Writes down each press and release with the physics step it arrived in.
class StepLog : public engine::IReplayTarget {
 public:
  // Keeps a reference, so the engine must outlive the log.
  explicit StepLog(engine::Engine& e) : m_engine(e) {}
  void Press(std::string_view b) override { calls.push_back(Stamp() + " press " + std::string(b)); }
  void Release(std::string_view b) override { calls.push_back(Stamp() + " release " + std::string(b)); }
  // In order of arrival, each as "STEP press BUTTON" or "STEP release BUTTON". The playback test
  // builds its expected list in the same form.
  std::vector<std::string> calls;

 private:
  // The step being begun: fixedStepCount counts finished steps.
  std::string Stamp() const { return std::to_string(m_engine.time().fixedStepCount); }
  engine::Engine& m_engine;
};

TEST(ReplayPlayback, RecordedEventsPlayBackInTheSameSteps) {
  // Record: presses arrive between frames, as input does.
  engine::Engine rec;
  engine::HeadlessLoop recLoop(rec);
  recLoop.RunFrames(3);  // steps before the recorder joined do not count
  // The live log stamps with the engine's own count, while the replay counts from where the
  // recorder joined. This is the difference between the two.
  const std::uint64_t offset = rec.time().fixedStepCount;
  StepLog live(rec);
  // The recorder stands between the input and the live target: it notes each event and passes it
  // on, which is how the live log gets its entries.
  engine::ReplayRecorder recorder(rec, &live);
  // Runs until n more steps are finished. The goal is an absolute count compared with >=, so a
  // frame that finishes several steps at once and jumps past it still ends the run.
  auto runSteps = [&](std::uint64_t n) {
    const std::uint64_t until = rec.time().fixedStepCount + n;
    recLoop.RunUntil([&] { return rec.time().fixedStepCount >= until; }, 10 * n + 10);
  };
  recorder.Press("right");
  runSteps(10);
  recorder.Press("jump");
  runSteps(4);
  recorder.Release("jump");
  recorder.Press("right");  // already held: changes nothing
  runSteps(6);
  const Replay replay = recorder.Finish("levels/grassfield/00.tmj", engine::ReplayOutcome::Playing, 0);
  // Four events: right pressed, jump pressed, jump released, and the release of right that Finish
  // adds. The repeated press of right must not make a fifth.
  ASSERT_EQ(replay.events.size(), 4u);
  EXPECT_EQ(replay.events.back(), (engine::ReplayEvent{replay.steps - 1, ReplayAction::Release, "right"}))
      << "a button held at the end is released in the last step";
  EXPECT_EQ(replay.steps, recorder.steps());
  // The tolerance is a quarter of a 0.02 s step, so it forgives rounding but not a time that is
  // one step off.
  EXPECT_NEAR(replay.time, static_cast<double>(replay.steps) * 0.02, 0.005);

  // Play back in a fresh engine: each event reaches the target in the step it was stamped.
  engine::Engine play;
  // Nothing has run in this engine yet, so its step count starts at 0 and the stamps can be
  // compared with the replay's steps without an offset.
  engine::HeadlessLoop playLoop(play);
  StepLog target(play);
  // Made before the loop first runs, or the press on step 0 would come too late.
  engine::ReplayPlayer player(play, target, replay);
  playLoop.RunUntil([&] { return player.finished(); }, 10 * replay.steps + 10);
  ASSERT_TRUE(player.finished());
  std::vector<std::string> expected;
  for (const engine::ReplayEvent& e : replay.events)
    expected.push_back(std::to_string(e.step) + (e.action == ReplayAction::Press ? " press " : " release ") +
                       e.button);
  EXPECT_EQ(target.calls, expected);
  // Live, a press made before step k was first felt in step k too.
  ASSERT_FALSE(live.calls.empty());
  // The press came when offset steps were finished, so it is stamped offset here, while the same
  // press is step 0 in the replay.
  EXPECT_EQ(live.calls[0], std::to_string(offset) + " press right");
}

}  // namespace
