#include "app/ScriptedSession.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "game/data/DataManager.h"
#include "game/data/RecordJson.h"

namespace app {

namespace {

long long MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

/// What the player does, one step at a time, with a random pause after each.
class Script {
 public:
  explicit Script(std::uint32_t seed) : m_random(seed) {}

  void Act(game::DataManager& data, double now) {
    if (now < m_next) return;
    game::PlayerData& record = data.PlayerData();
    const int roll = m_random.Range(0, 10);
    if (roll < 6) {  // a coin picked up, a reward flown in
      record.AddItem(game::ItemStack(game::ItemID::Coin, m_random.Range(1, 60)));
    } else if (roll < 9) {  // a heart bought in the shop
      record.BuyItem(game::ItemStack(game::ItemID::Heart, 1), game::ItemStack(game::ItemID::Coin, 40));
    } else {  // a level won: progress and its coins
      const game::ThemeSave* progress = record.GetThemeSaveByTheme(game::Theme::GrassField);
      data.Win(game::Theme::GrassField, progress ? progress->Level : 0);
      record.AddItem(game::ItemStack(game::ItemID::Coin, 100));
    }
    m_next = now + m_random.Range(0.02f, 0.4f);
  }

 private:
  engine::Random m_random;
  double m_next = 0;
};

bool Journal(int fd, game::PlayerData& record, std::string& journaled) {
  const std::string text = game::RecordJson::Write(record);
  if (text == journaled) return true;
  const std::string line = std::to_string(MonotonicMs()) + " " + text + "\n";
  if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    engine::Log::Error("scripted session: the journal could not be written");
    return false;
  }
  journaled = text;
  return true;
}

}  // namespace

int RunScriptedSession(engine::Engine& engine, engine::RenderSystem& render, const std::string& journal,
                       double seconds) {
  const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "ballquest: cannot write the journal %s\n", journal.c_str());
    return 1;
  }
  engine.RemoveSystem(&render);  // nothing is looked at
  Script script(static_cast<std::uint32_t>(MonotonicMs()) ^ static_cast<std::uint32_t>(::getpid()));
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  std::string journaled;
  for (bool first = true;; first = false) {
    const auto now = Clock::now();
    const double dt = first ? 1.0 / 60.0 : std::min(std::chrono::duration<double>(now - last).count(), 0.25);
    last = now;
    engine.Frame(dt);
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (game::DataManager* data = game::DataManager::Existing()) {
      // Every state the record passes through, the frame it is in memory: what the frame
      // made of it (the loaded record on the first), then the script's step.
      if (!Journal(fd, data->PlayerData(), journaled)) return ::close(fd), 1;
      script.Act(*data, t);
      if (!Journal(fd, data->PlayerData(), journaled)) return ::close(fd), 1;
    }
    if (seconds > 0 && t >= seconds) break;
    std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
  }
  ::close(fd);
  return 0;
}

}  // namespace app
