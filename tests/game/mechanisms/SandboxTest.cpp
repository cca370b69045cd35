// The sandbox levels (levels/sandbox): each puts every trap, or every shooter, on one route,
// and its shipped replay wins it without losing a heart while every piece does its job on
// the way. Also: retrying a level of shooters leaves as many objects as the first try.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/level/LevelObject.h"
#include "engine/level/LevelRoot.h"
#include "engine/level/Replay.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DataPath.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/mechanisms/BulletCS.h"
#include "game/mechanisms/DropItem.h"
#include "game/mechanisms/DropWooden.h"
#include "game/mechanisms/GunCS.h"
#include "game/mechanisms/Laser.h"
#include "game/mechanisms/Sawblade.h"
#include "game/mechanisms/SpearCS.h"
#include "game/mechanisms/stamping.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"

namespace {

// Plays whole sandbox levels without drawing and judges them by what happened on the way as well
// as by the result. A replay is read from the data folder, its level opened in a session, and the
// pieces to observe are collected before the first step. Play then advances the session and calls
// back after each step, where the tests gather tallies and peaks that they check at the end. The
// retry test uses no replay: it lets the level run by itself and compares object counts.
engine::Replay ReadReplay(const std::string& dataPath) {
  std::ifstream in(engine::DataRoot() / dataPath);
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  // EXPECT is used because ASSERT cannot return from a function that yields a value. The replay is
  // handed back even after a failed parse, and the callers' ASSERT on its level is what stops the
  // test.
  EXPECT_TRUE(engine::ParseReplay(text.str(), replay, errors)) << dataPath;
  return replay;
}

/// The template classes placed in a level (the Tiled classes of its objects).
std::set<std::string> Classes(engine::Engine& e) {
  std::vector<engine::LevelObject*> objects;
  e.FindObjectsOfType(objects);
  std::set<std::string> out;
  // A set, so several objects of one class leave a single entry; callers ask only whether a class
  // is present.
  for (const engine::LevelObject* o : objects) out.insert(o->className);
  return out;
}

/// Plays the shipped replay in a session, calling `watch` after every step.
engine::ReplayOutcome Play(game::LevelSession& s, const engine::Replay& replay,
                           const std::function<void()>& watch) {
  // Nothing in the loop calls the player: it works through the engine and target given here, so it
  // must exist before the first step and outlive the last.
  engine::ReplayPlayer player(s.engine(), s.target(), replay);
  // 250 steps are 5 s of grace at 50 steps a second. A run that has not ended by then returns
  // Playing, so it fails the callers' check for Won instead of looping for ever.
  const std::uint64_t limit = replay.steps + 250;
  for (std::uint64_t n = 0; s.Outcome() == engine::ReplayOutcome::Playing && n < limit; ++n) {
    s.Step();
    watch();
  }
  return s.Outcome();
}

template <class T>
std::vector<T*> All(engine::Engine& e) {
  std::vector<T*> out;
  e.FindObjectsOfType(out);
  return out;
}

TEST(Sandbox, TheTrapsRouteIsWonCleanlyWithEveryTrapAtWork) {
  const engine::Replay replay = ReadReplay("levels/sandbox/traps.replay");
  ASSERT_EQ(replay.level, "levels/sandbox/traps.tmj");
  game::LevelSession s(replay.level);
  ASSERT_TRUE(s.ok()) << s.error();
  engine::Engine& e = s.engine();
  for (const char* cls : {"Sawblade", "SawCS", "SawArm", "Spear", "SpearCS", "Press", "DropWooden",
                          "DropItem", "LaserItem", "MushRoom", "MushroomCS", "Balloon"})
    EXPECT_TRUE(Classes(e).count(cls)) << cls << " is not in the level";

  // Collected once and read after every step, so these pointers rely on the pieces staying alive
  // for the whole run.
  const auto planks = All<game::DropWooden>(e);
  const auto blocks = All<game::DropItem>(e);
  const auto presses = All<game::stamping>(e);
  const auto shafts = All<game::SpearCS>(e);
  game::Ball* ball = s.manager().GetBall();
  ASSERT_NE(ball, nullptr);
  // Sets, because a plank that gives way stays so for many steps but must count once; equal sizes
  // at the end then mean that every one took part.
  std::set<const void*> gaveWay, dropped;
  int pressRises = 0, shaftTurns = 0;
  // The starting values decide the first step: a shaft already moving is not counted as a turn,
  // while a top already kinematic is counted as a rise.
  bool wasKinematic = false, shaftMoving = true;
  float highest = 0, fastestUp = 0;
  const engine::ReplayOutcome outcome = Play(s, replay, [&] {
    for (auto* p : planks)
      if (p->IsDrop) gaveWay.insert(p);
    for (auto* b : blocks)
      if (b->rg2D && b->rg2D->isDynamic()) dropped.insert(b);
    const bool kinematic = presses[0]->rg2DTop->isKinematic();
    // Counts changes from not kinematic to kinematic, not steps: the sequence 0, 1, 1, 0, 1 adds
    // 2.
    pressRises += kinematic && !wasKinematic;
    wasKinematic = kinematic;
    shaftTurns += shafts[0]->move && !shaftMoving;
    shaftMoving = shafts[0]->move;
    // Asked for afresh each step and skipped when there is none, so the callback does not depend
    // on one ball lasting the whole run.
    if (game::Ball* b = s.manager().GetBall()) {
      highest = std::max(highest, b->transform().position().y);
      fastestUp = std::max(fastestUp, b->GetBallMove()->Rigi2D()->velocity().y);
    }
  });
  EXPECT_EQ(outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(s.manager().CurHeart, game::GameManager::kLevelHearts) << "no trap touched the ball";
  EXPECT_EQ(s.manager().CoinInGame, replay.coins);
  EXPECT_EQ(gaveWay.size(), planks.size()) << "every plank gave way under the ball";
  EXPECT_EQ(dropped.size(), blocks.size()) << "every block dropped";
  EXPECT_GE(pressRises, 2) << "the press ran its cycle while the ball waited for it";
  EXPECT_GE(shaftTurns, 1) << "the shaft turned back at a stop";
  EXPECT_GT(fastestUp, 25.0f) << "a pad threw the ball";
  EXPECT_GT(highest, 8.0f) << "thrown up over the wall (its top at 7)";
}

TEST(Sandbox, TheShootersRouteIsWonCleanlyWhileTheyShoot) {
  const engine::Replay replay = ReadReplay("levels/sandbox/shooters.replay");
  ASSERT_EQ(replay.level, "levels/sandbox/shooters.tmj");
  game::LevelSession s(replay.level);
  ASSERT_TRUE(s.ok()) << s.error();
  engine::Engine& e = s.engine();
  for (const char* cls : {"Gun", "GunLeft", "Laser", "LaserItem", "SweepLaser"})
    EXPECT_TRUE(Classes(e).count(cls)) << cls << " is not in the level";
  const auto guns = All<game::GunCS>(e);
  const auto lasers = All<game::Laser>(e);
  std::vector<engine::Ref<game::BulletCS>> seen;  // a destroyed bullet's slot reads empty
  int bullets = 0, breaks = 0;
  std::map<const game::Laser*, float> longest;
  const engine::ReplayOutcome outcome = Play(s, replay, [&] {
    // A bullet lives through many steps, so it is counted only when no entry in `seen` refers to
    // it. Raw pointers would not do: a new bullet may get the address of a destroyed one and pass
    // for known.
    for (game::BulletCS* b : All<game::BulletCS>(e)) {
      bool known = false;
      for (engine::Ref<game::BulletCS>& r : seen)
        if (r.Get() == b) known = true;
      if (known) continue;
      seen.emplace_back(b);
      ++bullets;
      EXPECT_EQ(engine::LevelRoot::Of(b->gameObject()),
                engine::LevelRoot::Of(s.manager().CurMap->gameObject()))
          << "bullets belong to the level";
    }
    // Adds one for each step a broken bullet is still present, so a bullet seen broken for 5 steps
    // adds 5. The sum shows only that some bullet broke, not how many.
    for (game::BulletCS* b : All<game::BulletCS>(e)) breaks += b->IsBroken();
    std::erase_if(seen, [](const engine::Ref<game::BulletCS>& r) { return !r; });
    // The longest reach from laser to hit point is kept, so a beam that is short or off at the
    // last step still passes. A laser's entry starts at 0.
    for (const game::Laser* l : lasers)
      longest[l] = std::max(longest[l], (l->laserHit - l->transform().position().xy()).Length());
  });
  EXPECT_EQ(outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(s.manager().CurHeart, game::GameManager::kLevelHearts) << "nothing hit the ball";
  EXPECT_EQ(s.manager().CoinInGame, replay.coins);
  int shots = 0;
  for (const game::GunCS* g : guns) {
    EXPECT_GE(g->ShotCount(), 3) << g->gameObject().name();
    shots += g->ShotCount();
  }
  // One shot may go without a bullet having been seen: 12 shots pass with 11 bullets.
  EXPECT_GE(bullets, shots - 1) << "bullets seen in the level";
  EXPECT_GT(breaks, 0);
  for (const auto& [laser, length] : longest)
    EXPECT_GT(length, 1.0f) << laser->gameObject().name() << " shone";
}

TEST(Sandbox, RetryingALevelOfShootersLeavesAsManyObjectsAsTheFirstTry) {
  game::LevelSession s("levels/sandbox/shooters.tmj");
  ASSERT_TRUE(s.ok()) << s.error();
  auto run = [&] {
    for (int i = 0; i < 150; ++i) s.Step();  // 3 s: the guns fire and their bullets break
    // The count includes bullets in flight, so runs compare only because each is measured the same
    // 150 steps after its load.
    return s.engine().ObjectCount();
  };
  const std::size_t first = run();
  for (int retry = 0; retry < 20; ++retry) {
    s.manager().LoadLevel({});
    // Compared with the first run and not the one before, so a single object left behind per retry
    // shows at once as first + 1 and keeps growing.
    EXPECT_EQ(run(), first) << "retry " << retry + 1;
  }
}

}  // namespace
