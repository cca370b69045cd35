// A purchase survives the process being killed right after it: a child runs the headless
// game, buys a ball, keeps running in real time and is killed 1.5 s later; the next launch
// finds the ball and the coins it cost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/HeadlessLoop.h"
#include "engine/platform/Log.h"
#include "game/data/ItemID.h"
#include "game/frame/GameScenes.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace {

// One launch of the game on `folder`'s store, up to the home scene.
struct Launch {
  explicit Launch(const std::filesystem::path& folder) : store(folder) {
    gametest::EnsureAllTypes(engine);
    game::DataManager::SetPreferenceStore(engine, &store);
    game::RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    reachedHome = loop.RunUntil([&] { return engine.scenes().activeSceneIndex() == 1; }, 1200);
  }
  game::PlayerData& Record() { return game::DataManager::Instance()->PlayerData(); }
  engine::PreferenceStore store;
  engine::Engine engine;
  engine::HeadlessLoop loop{engine};
  bool reachedHome = false;
};

TEST(KilledAfterPurchase, TheNextLaunchFindsThePurchase) {
  const auto folder = gametest::FreshFolder();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    engine::Log::SetEnabled(false);
    Launch game(folder);
    const bool bought = game.reachedHome && game.Record().BuyItem(game::ItemStack{game::ItemID::Ball_3, 1},
                                                                  game::ItemStack{game::ItemID::Coin, 450});
    const char answer = bought ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    // Go on as the game would, at its real pace, until killed.
    for (;;) {
      game.loop.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(answer, 'y') << "the child reached home and bought";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed, not ended";

  {
    Launch again(folder);
    ASSERT_TRUE(again.reachedHome);
    EXPECT_EQ(again.Record().GetItemStackByID(game::ItemID::Ball_3).Amount, 1);
    EXPECT_EQ(again.Record().GetItemStackByID(game::ItemID::Coin).Amount, 600 - 450);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
