// The game's scenes as data: Loading boots, fills its bar and hands over to Home behind the
// mask; the boot object survives the load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEffects.h"
#include "game/data/CountHeartTime.h"
#include "game/frame/GameScenes.h"
#include "game/frame/RootManager.h"
#include "game/frame/SceneGame.h"
#include "game/pages/Loading.h"
#include "game/services/HandleAnalytics.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace {

using game::SceneGame;

// Boots the game's registered scenes and follows the hand-over from Loading to Home frame by
// frame. Boot creates the engine, loads scene 0 and puts a headless loop on it; the tests then
// advance frames and watch the active scene, the boot object's singletons and the mask. The loop
// refers to the engine, so TearDown drops it before the base class cleans up.
class SceneFlow : public gametest::GameWorld {
 protected:
  void Boot() {
    // A fixed seed makes the engine's random draws, and so the frame counts below, the same on
    // each run.
    NewEngine().random().Seed(3);
    game::RegisterGameScenes(engine->scenes());
    engine->scenes().LoadScene(0);
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
  }
  void TearDown() override {
    loop.reset();
    GameWorld::TearDown();
  }
  std::unique_ptr<engine::HeadlessLoop> loop;
};

TEST_F(SceneFlow, LoadingFillsItsBarThenHomeOpensBehindTheMask) {
  Boot();
  ASSERT_EQ(engine->scenes().activeSceneName(), "Loading");
  SceneGame* sg = SceneGame::Instance();
  ASSERT_NE(sg, nullptr);
  ASSERT_NE(sg->MaskPage(), nullptr);
  game::DataManager* dm = game::DataManager::Instance();
  ASSERT_NE(dm, nullptr);
  // Belonging to the persistent scene is what lets this object outlive Loading; the same pointers
  // are compared again after the load.
  EXPECT_EQ(sg->gameObject().scene(), engine::kPersistentScene);
  ASSERT_NE(game::RootManager::Instance(), nullptr);
  ASSERT_NE(game::HandleAnalytics::Instance(), nullptr);
  auto* heart = game::CountHeartTime::Existing();
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->timeCountDown, 900) << "the scene gives the heart interval";

  game::Loading* boot = engine->FindObjectOfType<game::Loading>();
  ASSERT_NE(boot, nullptr);
  ASSERT_TRUE(boot->skeletonGraphic);
  const game::ItemData* ball = dm->GetItemDataByID(dm->PlayerData().IndexBallUse());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(boot->skeletonGraphic->initialSkin, "default") << "set on the first frame, not before";

  // The bar only grows, by at most 0.05 a frame, and the close starts when it is full.
  float last = 0.0f;
  int frames = 0;
  loop->RunFrames(1);
  // The skin is named by the number of the ball in use, written as text.
  EXPECT_EQ(boot->skeletonGraphic->initialSkin, std::to_string(ball->BallID));
  // The frame limit ends the loop if the bar never fills.
  while (boot->Fill() < 1.0f && frames < 1000) {
    const float f = boot->Fill();
    EXPECT_GE(f, last);
    EXPECT_LE(f - last, game::Loading::kStepMax + 1e-6f);
    last = f;
    loop->RunFrames(1);
    ++frames;
  }
  // At no more than 0.05 a frame a bar needs about 20 frames to fill, so 15 is a loose lower
  // bound.
  EXPECT_GE(frames, 15) << "about 36 frames on average";
  EXPECT_LE(frames, 201);
  // Two frames are enough for the close to begin but far from enough to finish it, so Loading must
  // still be the active scene.
  loop->RunFrames(2);
  EXPECT_TRUE(sg->MaskPage()->IsBlocking()) << "closing";
  EXPECT_EQ(engine->scenes().activeSceneName(), "Loading");

  // Waits for the end of the load as well as the new index, so the checks below see a finished
  // Home.
  ASSERT_TRUE(loop->RunUntil(
      [&] { return engine->scenes().activeSceneIndex() == 1 && !engine->scenes().isLoading(); }, 400));
  EXPECT_EQ(sg->CurScene(), SceneGame::TypeScene::Home);
  EXPECT_EQ(engine->FindObjectOfType<game::Loading>(), nullptr) << "the boot screen went with its scene";
  EXPECT_EQ(SceneGame::Instance(), sg) << "the boot object survived";
  EXPECT_EQ(game::DataManager::Instance(), dm);
  EXPECT_TRUE(sg->MaskPage()->IsClosed());

  // 0.1 s is 6 frames at 60 a second, and two more let the opening begin.
  loop->RunFrames(static_cast<std::uint64_t>(0.1 * 60) + 2);
  EXPECT_FALSE(sg->MaskPage()->IsClosed()) << "opening 0.1 s after the load";
  EXPECT_FALSE(sg->MaskPage()->IsBlocking());
  // Just over the 1 s that the opening takes.
  loop->RunFrames(62);
  EXPECT_FALSE(sg->MaskPage()->imageActive->activeSelf()) << "fully open after 1 s";
}

TEST_F(SceneFlow, ABrokenSceneFileLeavesItsSceneEmptyAndTheGameRunning) {
  Boot();
  engine::LogCapture log;
  // Replaces the builder of scene 1 while Loading is still running. The component type is unknown,
  // so the build reports failure to the scene loader.
  engine->scenes().Register(1, "Home", [](engine::Engine& e) {
    return engine::Templates::InstantiateText(e, "{\"objects\": [{\"components\": [{\"type\": \"Nope\"}]}]}",
                                              "scenes/home.json")
        .ok();
  });
  ASSERT_TRUE(loop->RunUntil(
      [&] { return engine->scenes().activeSceneIndex() == 1 && !engine->scenes().isLoading(); }, 400));
  // 90 frames are 1.5 s, more than the 0.1 s wait and the 1 s opening together.
  loop->RunFrames(90);
  EXPECT_TRUE(log.Contains("could not be built")) << log.Text();
  EXPECT_NE(SceneGame::Instance(), nullptr);
  EXPECT_FALSE(SceneGame::Instance()->MaskPage()->IsBlocking()) << "the mask still opens";
}

}  // namespace
