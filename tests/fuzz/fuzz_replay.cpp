// Replays: any text is a replay or a list of errors naming lines; a replay read is never
// longer than an hour; written back it reads the same (a fixed point).
#include "FuzzSupport.h"
#include "engine/level/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::Replay r;
  std::vector<engine::ReplayParseError> errors;
  if (!engine::ParseReplay(fuzz::Text(data, size), r, errors)) {
    fuzz::Require(!errors.empty(), "a refused replay says why");
    for (const auto& e : errors) fuzz::Require(e.line >= 1, "every error names a line", e.ToString());
    return 0;
  }
  fuzz::Require(errors.empty(), "a read replay has no errors");
  fuzz::Require(r.steps <= engine::kMaxReplaySteps, "a replay lasts at most an hour");
  for (const auto& e : r.events) fuzz::Require(e.step < r.steps, "every event is inside the replay");
  const std::string text = engine::WriteReplay(r);
  engine::Replay back;
  fuzz::Require(engine::ParseReplay(text, back, errors), "a written replay reads", text);
  fuzz::Require(engine::WriteReplay(back) == text, "write, read, write is a fixed point", text);
  back.time = r.time;  // written with two decimals
  fuzz::Require(back == r, "a written replay reads back equal", text);
  return 0;
}
