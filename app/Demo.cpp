/*
 * Drives the real game without a window through a scripted session: home, Play, a number of levels
 * from stored replays, the ads between them and screenshots along the way. RunDemo makes the
 * screenshot folder and hands over to DemoRun, whose steps advance the engine themselves, tap
 * widgets through the UI system and read the outcome from the game's managers. A step returns
 * false after Fail has printed the reason, and the run stops there. For each level a replay has to
 * be prepared before the tap that makes the game build it.
 */
#include "app/Demo.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/level/Replay.h"
#include "engine/platform/DataFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAds.h"
#include "engine/services/HouseAdsView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "game/play/Map.h"
#include "game/play/NextLevelReplay.h"
#include "game/services/AdsManager.h"

namespace fs = std::filesystem;

namespace app {

DemoOptions& Demo() {
  // The command line of the process, parsed once in main.
  static DemoOptions options;
  return options;
}

// The options write into the object behind Demo(), which RunDemo reads later, so the parse must
// come before RunDemo.
void AddDemoOptions(CLI::App& cli) {
  DemoOptions& o = Demo();
  cli.add_flag("--demo", o.enabled,
               "Play the headless demo on a throwaway save: home, Play, the first levels from their replays, "
               "the win presentations, screenshots (exit 0 when every step passed)");
  cli.add_option("--demo-levels", o.levels, "Levels the demo plays (default 4)")->check(CLI::Range(1, 6));
  cli.add_option("--demo-out", o.out,
                 "Folder for the demo's screenshots (default: a new one in the temp folder)");
}

// Process id and clock ticks together make the name differ between runs, even if the system hands
// out the same id again. The error code keeps the file calls from throwing, and the path is
// returned whatever they report.
fs::path DemoSaveFolder() {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path dir = fs::temp_directory_path() /
                 ("ballquest-demo-save-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir;
}

namespace {

/// Virtual seconds each wait may take before the demo gives up.
constexpr double kBootLimit = 30, kPageLimit = 20, kLevelLimit = 90, kAdLimit = 30;

// Holds the state of one run: the loop that advances the engine, the replay player of the current
// level, the screenshot count and the time the last ad appeared. It keeps references to the
// engine, the renderer and the UI, which must outlive it.
class DemoRun {
 public:
  DemoRun(engine::Engine& e, engine::RenderSystem& r, engine::UiSystem& ui, fs::path shots)
      : m_engine(e), m_render(r), m_ui(ui), m_loop(e), m_shots(std::move(shots)) {}

  int Run(int levels) {
    // Only the frames shot are drawn: software drawing is most of a frame's cost.
    m_engine.RemoveSystem(&m_render);
    if (!Wait([&] { return Scene() == "Home"; }, kBootLimit, "the home scene")) return 1;
    if (!WaitClickable("btn_StartGame")) return 1;
    Settle(1.2);  // the mask finishes opening
    Say("home shown after " + Seconds(Now()) + " s (hearts " + std::to_string(Hearts()) + ", coins " +
        std::to_string(Coins()) + ")");
    if (!Shot("home")) return 1;

    const int heartsBefore = Hearts();
    // Must come before the tap, since the player waits for the next level the game builds.
    if (!PrepareReplay(1)) return 1;
    if (!Click("btn_StartGame")) return 1;
    Say("Play tapped (hearts " + std::to_string(heartsBefore) + " -> " + std::to_string(Hearts()) + ")");

    for (int n = 1; n <= levels; ++n) {
      if (!PlayLevel(n)) return 1;
      if (n == 1 && !WatchCoinVideo()) return 1;
      // No next level is tapped after the last one: with 4 levels there are 4 plays and 3 taps on
      // btn_NextLevel.
      if (n == levels) break;
      if (!NextLevel(n + 1)) return 1;
    }
    Say("finished: " + std::to_string(levels) + " levels won, " + std::to_string(m_interstitials) +
        " interstitial(s), " + Seconds(Now()) + " s of game time in " + Seconds(WallSeconds()) + " s");
    return 0;
  }

  // Reads one JSON value per line and lists the `name` of each object that has one. An empty path
  // skips the report.
  void ReportEvents(const fs::path& file) {
    if (file.empty()) return;
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
      // With exceptions switched off a malformed line yields a discarded value, which is no
      // object, so it is passed over.
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("name") && j["name"].is_string())
        names.push_back(j["name"].get<std::string>());
    }
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    Say("analytics: " + std::to_string(names.size()) + " events (" + list + ")");
  }

  const fs::path& shots() const { return m_shots; }
  int shotCount() const { return m_shotCount; }

 private:
  // ---- the steps ------------------------------------------------------------------------

  /// Readies the replay of level `n` for the next level the game builds.
  bool PrepareReplay(int n) {
    char path[64];
    // Levels count from 1 here but the files from 0: level 1 plays 00.replay, level 4 plays
    // 03.replay.
    std::snprintf(path, sizeof path, "levels/grassfield/%02d.replay", n - 1);
    engine::Replay replay;
    if (!ReadReplay(path, replay)) return false;
    m_replayPath = path;
    // Destroys the old player first. Assigning alone would build the new one while the old one
    // still existed on the same engine.
    m_replay.reset();
    m_replay = std::make_unique<game::NextLevelReplay>(m_engine, std::move(replay));
    return true;
  }

  // Needs PrepareReplay(n) and the tap that starts the level to have happened. It waits for the
  // build, clears a leftover ad, plays the replay to its outcome and ends on the win page.
  bool PlayLevel(int n) {
    game::NextLevelReplay& player = *m_replay;
    if (!Wait([&] { return Scene() == "InGame" && Manager()->CurMap.Get() != nullptr; }, kPageLimit,
              "level " + std::to_string(n) + " to be built"))
      return false;
    // LevelMap counts from 0, so level 3 must report 2. A mismatch stops here, before the wrong
    // replay is judged.
    const int index = Manager()->CurMap->LevelMap();
    if (index != n - 1)
      return Fail("level " + std::to_string(index + 1) + " was built, level " + std::to_string(n) +
                  " expected");
    // A full-screen ad still up holds the game: the player closes it, then the level runs.
    if (!CloseInterstitial()) return false;
    if (!Wait([&] { return player.started(); }, kPageLimit, "level " + std::to_string(n) + " to start"))
      return false;
    Say("level " + std::to_string(n) + " started (" + m_replayPath + ", " +
        std::to_string(player.replay().steps) + " steps)");

    // The outcome is read from the record and the level's hearts: `HomeType` keeps the last
    // result until the home page is shown again.
    const int savedBefore = SavedLevel();
    auto won = [&] { return SavedLevel() > savedBefore; };
    auto lost = [&] { return Manager()->CurHeart <= 0; };
    // One physics step per frame, as the replays were recorded: the HUD's presses then land
    // on the same steps, bit for bit.
    const double step = m_engine.time().fixedDeltaTime;
    // Time for the win to be recorded after the replay's last step. With steps of 0.02 s this is
    // 250 frames, and the overall limit below is 4500.
    const std::uint64_t grace = static_cast<std::uint64_t>(5.0 / step);
    std::uint64_t afterEnd = 0;
    bool shot = false;
    const bool ended = RunSteps(
        [&] {
          // Takes the picture once, halfway through: a replay of 600 steps is shot when step 300
          // is reached.
          if (!shot && player.step() >= player.replay().steps / 2) {
            shot = true;
            Shot("level" + std::to_string(n) + "_play");
          }
          if (player.finished()) ++afterEnd;
          return won() || lost() || afterEnd > grace;
        },
        static_cast<std::uint64_t>(kLevelLimit / step));
    const double played = static_cast<double>(player.step()) * m_engine.time().fixedDeltaTime;
    // The loop stops for a win, a loss, a spent grace period or the frame limit, so the cause has
    // to be sorted out here, the loss first.
    if (ended && lost()) return Fail("level " + std::to_string(n) + " lost");
    if (!ended || !won())
      return Fail("level " + std::to_string(n) + " not won after its replay (" + Seconds(played) +
                  " s played)");
    Say("level " + std::to_string(n) + " won in " + Seconds(played) + " s, coins " +
        std::to_string(Manager()->CoinInGame));

    if (!Wait([&] { return Scene() == "Home"; }, kPageLimit,
              "the home scene after level " + std::to_string(n)))
      return false;
    // The button to wait for depends on whether the theme has a further level; after the last one
    // the page is expected to offer a retry.
    const char* action = Manager()->CurLevel < LevelCount() ? "btn_NextLevel" : "btn_Retry_Win";
    if (!WaitClickable(action)) return false;
    Settle(1.5);  // the banner's start animation
    Say("win presentation shown (level " + std::to_string(n) + ", coins " + std::to_string(Coins()) + ")");
    return Shot("level" + std::to_string(n) + "_win");
  }

  // Taps on to level `n` and reports whether an interstitial came up. A missing ad is no failure:
  // the reason is printed and the run goes on. An ad that is shown stays open here, and PlayLevel
  // closes it once the level is built.
  bool NextLevel(int n) {
    game::AdsManager* ads = game::AdsManager::Instance();
    // Read before the tap, so that the reason given below describes the cool-down as the tap found
    // it.
    const bool coolDownOver = ads && ads->isTimerAD;
    if (!PrepareReplay(n)) return false;
    if (!Click("btn_NextLevel")) return false;
    Say("next level tapped (level " + std::to_string(n) + ")");
    engine::HouseAdView* view = Interstitial();
    if (view == nullptr) {
      std::string why = "no ads manager";
      if (ads) {
        // With a first entry of 2, levels 1 and 2 count as early and level 3 does not. An empty
        // list counts as early too, which also keeps the index valid.
        const bool early =
            ads->SettingLevel.empty() || game::AdsManager::CurLevel(m_engine) <= ads->SettingLevel[0];
        // The first reason that applies is named, so the later ones are reached only when the
        // earlier are ruled out.
        why = early                                              ? "no interstitial in the first levels"
              : !game::AdsManager::IsConnectionNetwork(m_engine) ? "no network reachability"
              : !coolDownOver                                    ? "cool-down still running"
                                                                 : "none loaded";
      }
      Say("no interstitial (" + why + ")");
      return true;
    }
    ++m_interstitials;
    // CloseInterstitial subtracts this to tell how long the ad was up.
    m_adShown = Now();
    Say("interstitial shown (skin #" + view->skin() + ")");
    Settle(1.0);
    return Shot("interstitial_before_level" + std::to_string(n));
  }

  /// The coins x2 offer of the first win: a rewarded video watched to its end, then closed.
  bool WatchCoinVideo() {
    engine::Vec2 px;
    // A missing offer or network ends this step with success, so the demo can also run where no
    // video is available.
    if (!CentreOf("btn_Coinx2", px)) {
      Say("no coins x2 offer");
      return true;
    }
    if (!game::AdsManager::IsConnectionNetwork(m_engine)) {
      Say("no coins x2 video (no network reachability: the house network fills nothing)");
      return true;
    }
    // Both amounts are noted before the tap, as the final check needs them: 12 coins with 5 earned
    // in the level must end at exactly 17.
    const int before = Coins();
    const int earned = Manager()->CoinInGame;
    if (!Click("btn_Coinx2")) return false;
    if (!Wait([&] { return Video() != nullptr; }, kAdLimit, "the rewarded video")) return false;
    Say("coins x2 tapped, rewarded video shown (skin #" + Video()->skin() + ")");
    Settle(2.0);
    if (!Shot("rewarded_video")) return false;
    // Also ends when the video has gone, and tests that first, because rewardEarned() cannot be
    // asked of a null view.
    if (!Wait([&] { return Video() == nullptr || Video()->rewardEarned(); }, kAdLimit, "the video's reward"))
      return false;
    if (!Shot("rewarded_video_earned")) return false;
    // The close button is tapped only while the video is still up; otherwise the coins are checked
    // directly.
    if (Video() != nullptr && !Click("btn_Close")) return false;
    if (!Wait([&] { return Coins() == before + earned; }, kPageLimit, "the doubled coins")) return false;
    Say("video watched and closed, coins " + std::to_string(before) + " -> " + std::to_string(Coins()));
    return true;
  }

  /// Closes a shown interstitial with a tap on its close button once the button is up.
  bool CloseInterstitial() {
    // Nothing to close counts as success, so PlayLevel can call this before every level.
    if (Interstitial() == nullptr) return true;
    if (!Wait([&] { return Interstitial() == nullptr || Interstitial()->closeVisible(); }, kAdLimit,
              "the interstitial's close button"))
      return false;
    // The wait also ends if the ad vanished by itself, and then there is no button left to tap.
    if (Interstitial() == nullptr) return true;
    if (!Click("btn_Close")) return false;
    if (!Wait([&] { return Interstitial() == nullptr; }, 2, "the interstitial to close")) return false;
    Say("interstitial closed after " + Seconds(Now() - m_adShown) + " s");
    return true;
  }

  // ---- looking and touching -------------------------------------------------------------

  engine::HouseAdView* Interstitial() const {
    // The cast gives null when another kind of ad network is installed; the demo then sees no ad
    // at all.
    auto* house = dynamic_cast<engine::HouseAdNetwork*>(&m_engine.Service<engine::AdNetwork>());
    engine::HouseAdView* v = house ? house->showing() : nullptr;
    // The network has one showing view for both kinds, so the kind is checked here and in Video.
    return v && v->kind() == engine::AdKind::Interstitial ? v : nullptr;
  }

  engine::HouseAdView* Video() const {
    auto* house = dynamic_cast<engine::HouseAdNetwork*>(&m_engine.Service<engine::AdNetwork>());
    engine::HouseAdView* v = house ? house->showing() : nullptr;
    return v && v->kind() == engine::AdKind::Rewarded ? v : nullptr;
  }

  /// Screen pixel at the centre of a named widget, when a finger there would hit it.
  bool CentreOf(const std::string& name, engine::Vec2& px, std::string* why = nullptr) const {
    // The widget is looked up anew on every call, so no pointer is kept across frames in which the
    // game may destroy it. `px` is meaningful only when the result is true.
    engine::GameObject* go = m_engine.Find(name);
    if (go == nullptr) {
      if (why) *why = name + " is not on screen";
      return false;
    }
    return m_ui.TapPoint(*go, px, why);
  }
  // Polls without asking for a reason, then looks once more after the time-out to learn what was
  // in the way, so that the failure message can say it.
  bool WaitClickable(const std::string& name) {
    engine::Vec2 px;
    if (m_loop.RunUntil([&] { return CentreOf(name, px); }, Frames(kPageLimit))) return true;
    std::string why;
    CentreOf(name, px, &why);
    return Fail("timed out after " + Seconds(kPageLimit) + " s waiting for " + name + ": " + why);
  }
  // Presses and releases in two separate frames, as a finger would, with a fresh pointer id per
  // tap. True means that the tap was delivered; its effect is for the caller to wait for.
  bool Click(const std::string& name) {
    engine::Vec2 px;
    std::string why;
    if (!CentreOf(name, px, &why)) return Fail(why);
    m_ui.PointerDown(++m_pointer, px);
    m_loop.RunFrames(1);
    m_ui.PointerUp(m_pointer, px);
    m_loop.RunFrames(1);
    return true;
  }

  /// Draws the next frame into "NN_<what>.png", numbered in order.
  bool Shot(const std::string& what) {
    char name[96];
    // The number rises only after a success, so the first picture is 01_home.png and a failed one
    // leaves no gap.
    std::snprintf(name, sizeof name, "%02d_%s.png", m_shotCount + 1, what.c_str());
    const fs::path file = m_shots / name;
    bool ok = false;
    // Stands as the message if the callback does not run during the frame below.
    std::string error = "the frame was not drawn";
    // The renderer has to be in the engine before the frame runs and is taken out again before the
    // result is looked at, so a failure does not leave it registered.
    m_engine.AddSystem(&m_render);
    m_render.RequestScreenshot(file, [&](bool good, const std::string& e) {
      ok = good;
      error = e;
    });
    m_loop.RunFrames(1);
    m_engine.RemoveSystem(&m_render);
    if (!ok) return Fail("screenshot " + file.string() + ": " + error);
    ++m_shotCount;
    Say("screenshot " + std::string(name));
    return true;
  }

  // ---- waiting --------------------------------------------------------------------------

  bool Wait(const std::function<bool()>& done, double limit, const std::string& what) {
    // The limit is game time turned into a number of frames, so a slow machine does not cause a
    // time-out.
    if (m_loop.RunUntil(done, Frames(limit))) return true;
    return Fail("timed out after " + Seconds(limit) + " s waiting for " + what);
  }
  void Settle(double seconds) { m_loop.RunSeconds(seconds); }
  /// Frames of one physics step each until `done()` or `maxFrames`.
  bool RunSteps(const std::function<bool()>& done, std::uint64_t maxFrames) {
    // The condition is tested after each frame, so at least one frame runs unless `maxFrames` is
    // 0.
    for (std::uint64_t i = 0; i < maxFrames; ++i) {
      m_engine.Frame(m_engine.time().fixedDeltaTime);
      if (done()) return true;
    }
    return false;
  }
  std::uint64_t Frames(double seconds) const {
    // Rounds up so that a wait is not cut short: 0.05 s at frames of 0.02 s gives 3 frames.
    return static_cast<std::uint64_t>(std::ceil(seconds / m_loop.FrameLength()));
  }

  // Reports a missing file and a malformed one differently, and of several parse errors only the
  // first.
  bool ReadReplay(const std::string& dataPath, engine::Replay& out) {
    engine::DataFileError error;
    const auto text = engine::ReadDataFile(dataPath, &error);
    if (!text) return Fail("cannot read " + error.ToString());
    std::vector<engine::ReplayParseError> errors;
    if (engine::ParseReplay(*text, out, errors)) return true;
    return Fail(dataPath + " is not a valid replay" +
                (errors.empty() ? std::string() : ": " + errors[0].ToString()));
  }

  // ---- state ------------------------------------------------------------------------------

  std::string Scene() const { return std::string(m_engine.scenes().activeSceneName()); }
  static game::GameManager* Manager() { return game::GameManager::Existing(); }
  static int Amount(game::ItemID id) {
    game::DataManager* dm = game::DataManager::Existing();
    // Without a data manager the amount reads as 0, so the printing and the waiting conditions
    // need no null checks.
    return dm ? dm->PlayerData().GetItemStackByID(id).Amount : 0;
  }
  // Gives 0 while a manager or the theme's record is missing, so the first level saved afterwards
  // still shows as a rise.
  static int SavedLevel() {
    game::DataManager* dm = game::DataManager::Existing();
    game::GameManager* gm = Manager();
    game::ThemeSave* save = dm && gm ? dm->PlayerData().GetThemeSaveByTheme(gm->CurTheme) : nullptr;
    return save ? save->Level : 0;
  }
  static int Hearts() { return Amount(game::ItemID::Heart); }
  static int Coins() { return Amount(game::ItemID::Coin); }
  static int LevelCount() {
    game::DataManager* dm = game::DataManager::Existing();
    game::GameManager* gm = Manager();
    const game::LevelsTheme* theme = dm && gm ? dm->GetLvlDataByTheme(gm->CurTheme) : nullptr;
    return theme ? theme->AmountLevel() : 0;
  }
  // Game time that ignores the time scale, so it goes on while the game is slowed or paused.
  double Now() const { return m_engine.time().unscaledTime; }
  double WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
  }
  static std::string Seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", s);
    return b;
  }
  static void Say(const std::string& line) {
    std::printf("demo: %s\n", line.c_str());
    // Flushed line by line, so the progress can be followed through a pipe and is not lost if the
    // run is killed.
    std::fflush(stdout);
  }
  // Empties stdout first, so that the failure appears after the steps that led to it. Returning
  // false lets a step end with `return Fail(...)`.
  bool Fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "demo: FAILED at %.1f s: %s\n", Now(), why.c_str());
    return false;
  }

  engine::Engine& m_engine;
  engine::RenderSystem& m_render;
  engine::UiSystem& m_ui;
  engine::HeadlessLoop m_loop;
  fs::path m_shots;
  // Id of the latest tap; Click raises it before use, so the first tap has id 1.
  std::int64_t m_pointer = 0;
  int m_shotCount = 0;
  int m_interstitials = 0;
  double m_adShown = 0;
  // Kept until the next PrepareReplay, as PlayLevel works on it through a reference.
  std::unique_ptr<game::NextLevelReplay> m_replay;
  std::string m_replayPath;
  // Starts when the object is made, so the summary sets the real time of the run against its game
  // time.
  std::chrono::steady_clock::time_point m_wallStart = std::chrono::steady_clock::now();
};

}  // namespace

int RunDemo(engine::Engine& engine, engine::RenderSystem& render, engine::UiSystem& ui,
            const fs::path& analyticsFile) {
  const DemoOptions& o = Demo();
  fs::path shots = o.out.empty()
                       ? fs::temp_directory_path() / ("ballquest-demo-" + std::to_string(::getpid()))
                       : fs::path(o.out);
  // A folder that already exists sets no error, so --demo-out may name one that is there.
  std::error_code ec;
  fs::create_directories(shots, ec);
  if (ec) {
    std::fprintf(stderr, "demo: cannot make the screenshot folder %s: %s\n", shots.c_str(),
                 ec.message().c_str());
    return 1;
  }
  DemoRun run(engine, render, ui, shots);
  const int code = run.Run(o.levels);
  // Runs after a failed demo as well, so the events up to the failure are listed; the exit code
  // still comes from Run.
  run.ReportEvents(analyticsFile);
  std::printf("demo: %d screenshots in %s\n", run.shotCount(), shots.c_str());
  return code;
}

}  // namespace app
