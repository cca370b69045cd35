// Kill test: runs `ballquest --scripted-session` (earning, buying, winning in real time) on
// one save folder and SIGKILLs it at random moments, again and again. After every kill the
// folder must hold a valid record (no damaged file, nothing to repair), and that record must
// be no older than the record the session had in memory one second before the kill: no coin
// earned more than a second before a kill is ever lost. Each next session starts from what
// the last one left, so every restart reads the record as a player's next launch would.
//
//   bq_killtest --game build/app/ballquest [--kills 50] [--min-ms 100] [--max-ms 3000]
//               [--seed N] [--keep DIR]
// Exit 0 when every kill passed; 1 with the failing kill's details otherwise.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RecordJson.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kPromiseMs = 1000;  // nothing older than this may be lost

long long MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct Entry {
  long long ms = 0;
  std::string text;
};

std::vector<Entry> ReadJournal(const fs::path& file) {
  std::vector<Entry> out;
  std::ifstream in(file, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t pos = 0;
  for (std::size_t end; (end = all.find('\n', pos)) != std::string::npos; pos = end + 1) {
    const std::string line = all.substr(pos, end - pos);
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    out.push_back({std::atoll(line.c_str()), line.substr(space + 1)});
  }
  return out;  // a last line without its end was cut by the kill: not a state
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The daily-reward badge writes its state as error lines by design (when enabled, disabled
// and on its first frame); they are no fault of the save.
bool IsBadgeTrace(const std::string& line) {
  static const char* const kLines[] = {"error: OnEnable: NotifyDailyReward",
                                       "error: OnDisable: NotifyDailyReward",
                                       "error: True",
                                       "error: False",
                                       "error: TIME: True",
                                       "error: TIME: False"};
  for (const char* l : kLines)
    if (line == l) return true;
  return false;
}

/// The lines of a session's output that report an error, the badge's trace left out.
std::string ErrorLines(const std::string& output) {
  std::string out;
  std::size_t pos = 0;
  while (pos < output.size()) {
    std::size_t end = output.find('\n', pos);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(pos, end - pos);
    if (line.find("error") != std::string::npos && !IsBadgeTrace(line)) out += line + "\n";
    pos = end + 1;
  }
  return out;
}

struct Options {
  std::string game;
  int kills = 50;
  int minMs = 100, maxMs = 3000;
  unsigned seed = 0;
  std::string keep;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return false;
    if (a == "--game")
      o.game = v;
    else if (a == "--kills")
      o.kills = std::atoi(v);
    else if (a == "--min-ms")
      o.minMs = std::atoi(v);
    else if (a == "--max-ms")
      o.maxMs = std::atoi(v);
    else if (a == "--seed")
      o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    else if (a == "--keep")
      o.keep = v;
    else
      return false;
    ++i;
  }
  return !o.game.empty() && o.kills > 0 && o.minMs >= 0 && o.maxMs >= o.minMs;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) {
    std::fprintf(
        stderr,
        "usage: bq_killtest --game PATH [--kills N] [--min-ms MS] [--max-ms MS] [--seed N] [--keep DIR]\n");
    return 2;
  }
  if (opt.seed == 0) opt.seed = static_cast<unsigned>(MonotonicMs());
  std::mt19937 random(opt.seed);
  std::uniform_int_distribution<int> delay(opt.minMs, opt.maxMs);
  const fs::path dir = opt.keep.empty()
                           ? fs::temp_directory_path() / ("bq-killtest-" + std::to_string(::getpid()))
                           : fs::path(opt.keep);
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  engine::Log::SetEnabled(false);
  std::printf("kill test: %d kills, %d to %d ms after each start, seed %u, folder %s\n", opt.kills, opt.minMs,
              opt.maxMs, opt.seed, dir.c_str());

  std::string lastSaved;   // what the previous kill left, which the next session starts from
  long long worstAge = 0;  // the oldest change the disk lacked at a kill, ms
  int killedMidSave = 0;
  int advanced = 0;         // kills after which the disk held a newer record than before
  long long journaled = 0;  // states the sessions went through in all
  for (int k = 0; k < opt.kills; ++k) {
    const fs::path journal = dir / ("journal-" + std::to_string(k) + ".txt");
    const fs::path log = dir / ("session-" + std::to_string(k) + ".log");
    const long long started = MonotonicMs();
    std::fflush(stdout);  // the child must not print this process's buffered lines again
    const pid_t child = ::fork();
    if (child < 0) return std::perror("fork"), 1;
    if (child == 0) {
      std::freopen(log.c_str(), "w", stdout);
      std::freopen(log.c_str(), "a", stderr);
      const std::string save = (dir / "save").string();
      ::execl(opt.game.c_str(), opt.game.c_str(), "--headless", "--save-dir", save.c_str(),
              "--scripted-session", journal.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    const long long killedAt = MonotonicMs();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto fail = [&](const std::string& why) {
      std::fprintf(stderr, "kill %d (%lld ms after start): %s\n  folder kept: %s\n", k, killedAt - started,
                   why.c_str(), dir.c_str());
      return 1;
    };
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      return fail("the session ended on its own (exit " + std::to_string(WEXITSTATUS(status)) + "); see " +
                  log.string());
    const std::string output = ReadText(log);
    if (const std::string errors = ErrorLines(output); !errors.empty())
      return fail("the session reported an error:\n" + errors);

    // The restart's view: the store as the next launch loads it.
    std::string saved;
    {
      engine::PreferenceStore store(dir / "save");
      if (!store.setAside().empty()) return fail("a save file was damaged: " + store.setAside()[0].string());
      // Other services (the notifications' days) may save before the record's first save:
      // a store without a record holds nothing of the player yet.
      if (store.loadedFrom() != engine::PreferenceStore::Source::Empty && store.GetValue("PlayerData")) {
        if (store.loadedFrom() == engine::PreferenceStore::Source::Temporary) ++killedMidSave;
        saved = store.GetString("PlayerData");
        std::vector<std::string> problems;
        game::PlayerData record;
        if (!game::RecordJson::Read(saved, record, problems)) return fail("the saved record does not read");
        record.Repair(problems);
        if (!problems.empty()) return fail("the saved record needs a repair: " + problems[0]);
      }
    }
    // Every state in memory from one second before the kill on may be what is on disk;
    // anything older is a loss.
    const std::vector<Entry> states = ReadJournal(journal);
    std::size_t first = 0;  // the oldest state still allowed
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].ms <= killedAt - kPromiseMs) first = i;
    bool found = false;
    long long age = 0;
    for (std::size_t i = first; i < states.size() && !found; ++i)
      if (states[i].text == saved) {
        found = true;
        age = i + 1 < states.size() ? killedAt - states[i + 1].ms : 0;  // since the first change it lacks
      }
    const bool beforeAnyState = states.empty() || states[0].ms > killedAt - kPromiseMs;
    if (!found && !(beforeAnyState && saved == lastSaved))
      return fail("the disk lost a state older than a second: it holds\n  " + saved + "\n  " +
                  std::to_string(states.size()) + " states journaled, the oldest allowed " +
                  (states.empty() ? std::string("none") : std::to_string(killedAt - states[first].ms)) +
                  " ms before the kill:\n  " + (states.empty() ? "" : states[first].text));
    worstAge = std::max(worstAge, age);
    if (saved != lastSaved) ++advanced;
    journaled += static_cast<long long>(states.size());
    lastSaved = saved;
  }
  // Sessions that never got as far as a save would pass every check above.
  if (advanced == 0) {
    std::fprintf(stderr,
                 "kill test: no session ever saved a change (%lld states journaled); folder kept: %s\n",
                 journaled, dir.c_str());
    return 1;
  }
  std::printf(
      "kill test: %d kills, every restart read a valid record; %lld states journaled, the record on disk "
      "moved on after %d kills; the oldest change missing from the disk was %lld ms old (a second allowed); "
      "%d kills fell between a save's last two steps\n",
      opt.kills, journaled, advanced, worstAge, killedMidSave);
  if (opt.keep.empty()) fs::remove_all(dir);
  return 0;
}
