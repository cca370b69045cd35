// The whole road through the shipped scenes: boot, home, start (a heart paid), the level built
// under the mask, the mask open, then a loss back home with the lose presentation.
#include <gtest/gtest.h>

#include "engine/core/HeadlessLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/DataManager.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SceneGame.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using game::SceneGame;

class SceneRoad : public playtest::PlayWorld {};

TEST_F(SceneRoad, StartPlaysTheLevelAndALossReturnsHome) {
  NewEngine();
  engine::PhysicsWorld physics(*engine);
  game::RegisterGameScenes(engine->scenes());
  engine->scenes().LoadScene(0);
  engine::HeadlessLoop loop(*engine);
  ASSERT_TRUE(loop.RunUntil([&] { return engine->scenes().activeSceneName() == "Home"; }, 2000));
  game::GameManager* gm = game::GameManager::Existing();
  ASSERT_NE(gm, nullptr) << "on the boot object";
  // The manager's object sits in the persistent scene, so the raw gm pointer stays usable through
  // the scene changes that follow, the return to Home included.
  EXPECT_EQ(gm->gameObject().scene(), engine::kPersistentScene);
  game::DataManager* dm = game::DataManager::Existing();
  // Read before StartGame, so the payment shows as a drop of one whatever amount the record starts
  // with.
  const int hearts = dm->PlayerData().GetItemStackByID(game::ItemID::Heart).Amount;
  loop.RunFrames(120);

  gm->StartGame(false);
  // No frame runs between the call and this check, so the heart has to be taken inside StartGame
  // itself, not later when the level scene loads.
  EXPECT_EQ(dm->PlayerData().GetItemStackByID(game::ItemID::Heart).Amount, hearts - 1);
  ASSERT_TRUE(loop.RunUntil([&] { return gm->CurMap.Get() != nullptr; }, 1000));
  EXPECT_EQ(engine->scenes().activeSceneName(), "InGame");
  EXPECT_EQ(gm->CurMap->LevelMap(), gm->CurLevel);
  ASSERT_TRUE(loop.RunUntil([&] { return !SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600))
      << "mask opens";
  EXPECT_EQ(gm->CurHeart, 3);

  // Three attacks of 1 use up the 3 hearts checked above. No frame runs before HomeType is read,
  // so the loss has to be settled while the events are being dispatched.
  for (int i = 0; i < 3; ++i)
    game::EventDispatcher::Dispatch(*engine,
                                    game::EventStruct::EventInGame(game::StatusInGame::GetAttack, 1));
  EXPECT_EQ(gm->HomeType, game::TypeHome::Lose);
  ASSERT_TRUE(loop.RunUntil([&] { return engine->scenes().activeSceneName() == "Home"; }, 1000));
  EXPECT_EQ(gm->HomeType, game::TypeHome::Lose) << "for the home page to read";
  EXPECT_EQ(gm->CurMap.Get(), nullptr) << "the level went with its scene";
  engine.reset();
}

}  // namespace
