// The saved record's text: any text is read (with repairs) or refused, never a crash; the
// repaired record written and read again reads without a single problem, and writing it
// once more gives the same text (read, write, read is a fixed point).
#include "FuzzSupport.h"
#include "game/data/PlayerData.h"
#include "game/data/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::vector<std::string> problems;
  game::PlayerData record;
  if (!game::RecordJson::Read(fuzz::Text(data, size), record, problems)) return 0;
  record.Repair(problems);
  const std::string first = game::RecordJson::Write(record);

  std::vector<std::string> again;
  game::PlayerData reread;
  fuzz::Require(game::RecordJson::Read(first, reread, again), "a written record reads", first);
  reread.Repair(again);
  fuzz::Require(again.empty(), "a written record needs no repair",
                first + "\n" + (again.empty() ? "" : again[0]));
  fuzz::Require(game::RecordJson::Write(reread) == first, "read, write, read is a fixed point", first);
  return 0;
}
