/*
 * Checks the pool that shows short-lived effects by making copies of templates and reusing them
 * once their time is up. An effect is looked up by name in a list, read from a file or given
 * inline. An idle copy is then taken or a new one made, placed and turned, and switched off again
 * after its duration in real time. Copies live under the current level if there is one, otherwise
 * under the parent given to InitData. Broken entries and unknown names are logged and show
 * nothing.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "game/objects/EffectPool.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace {

using game::EffectData;
using game::EffectPool;

class EffectPoolTest : public objtest::ObjectsWorld {
 protected:
  // The shipped list, under a holder standing in for the data manager's object.
  EffectPool& ShippedPool() {
    auto& holder = engine.CreateObject("Data");
    auto& pool = holder.AddComponent<EffectPool>();
    pool.InitData(&holder.transform());
    return pool;
  }
  // A pool with one inline entry and no file.
  EffectPool& InlinePool(float duration) {
    auto& holder = engine.CreateObject("Data");
    auto& pool = holder.AddComponent<EffectPool>();
    // Without a file name the inline list below is the one used. Both must be set before InitData,
    // which is where the list is checked.
    pool.effectsFile.clear();
    pool.effectDataList = {EffectData{"Spark", {"templates/fx/CoinCollect.json"}, duration}};
    pool.InitData(&holder.transform());
    return pool;
  }
};

TEST_F(EffectPoolTest, ShippedListLoadsEveryEffectAndTemplatesInstantiate) {
  engine::LogCapture log;
  EffectPool& pool = ShippedPool();
  EXPECT_TRUE(pool.IsInitialized());
  // The pool's complaints carry this prefix, so its absence means every shipped entry was
  // accepted.
  EXPECT_FALSE(log.Contains("EFFECT:")) << log.Text();
  for (const char* name : {"GroundCrack", "EnemyBomb", "CoinCollect", "BallJump"}) {
    const EffectData* d = pool.Find(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_GT(d->effectDuration, 0.0f) << name;
    engine::GameObject* go = pool.ShowEffectNamed(name, {1, 2, 0});
    ASSERT_NE(go, nullptr) << name;
    std::vector<engine::ParticleEmitter*> emitters;
    go->GetComponentsInChildren(emitters);
    EXPECT_FALSE(emitters.empty()) << name;
    // The burst starts where the effect is shown, not where the copy was made.
    for (auto* e : emitters)
      for (int i = 0; i < e->aliveCount(); ++i) {
        // No frame runs between showing and checking, so these are the particles' birth positions.
        // They must lie within 0.4 of the shown point {1, 2}.
        EXPECT_NEAR(e->particles()[i].position.x, 1.0f, 0.4f) << name;
        EXPECT_NEAR(e->particles()[i].position.y, 2.0f, 0.4f) << name;
      }
  }
  EXPECT_EQ(EffectPool::Existing(), &pool);
  // The same pool must be found through its interface as well as its own type, because callers may
  // know only the interface.
  EXPECT_EQ(engine.FindObjectOfType<game::IEffectPool>(), &pool) << "the ball finds it as its effect pool";
}

TEST_F(EffectPoolTest, BusyCopyIsNotReusedExpiredCopyIs) {
  EffectPool& pool = InlinePool(0.5f);
  const EffectData& d = *pool.Find("Spark");
  engine::GameObject* a = pool.ShowEffect(d, {0, 0, 0});
  // Asked for while the first copy is still running, so the pool must make a second one and not
  // move the first.
  engine::GameObject* b = pool.ShowEffect(d, {3, 0, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Copies("Spark").size(), 2u);
  // The two waits straddle the 0.5 s duration: both copies are still on at about 0.4 s and off at
  // about 0.6 s.
  loop.RunSeconds(0.4);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  loop.RunSeconds(0.2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  engine::GameObject* c = pool.ShowEffect(d, {5, 6, 0});
  EXPECT_EQ(c, a);  // the first inactive copy
  // Still two: the third showing took an idle copy and added none.
  EXPECT_EQ(pool.Copies("Spark").size(), 2u);
  EXPECT_FLOAT_EQ(c->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(c->transform().position().y, 6.0f);
  EXPECT_EQ(c->transform().parent(), &engine.Find("Data")->transform());
}

TEST_F(EffectPoolTest, DurationRunsOnRealTimeWhilePaused) {
  EffectPool& pool = InlinePool(0.5f);
  engine::GameObject* a = pool.ShowEffectNamed("Spark", {0, 0, 0});
  ASSERT_NE(a, nullptr);
  // Game time stands still from here, so only a duration counted in real time can run out within
  // the 0.6 s.
  engine.time().timeScale = 0.0f;
  loop.RunSeconds(0.6);
  EXPECT_FALSE(a->activeSelf());
}

// The copy's up axis is turned onto the given direction, whatever its length: {-2, 0} gives an up
// axis of {-1, 0}.
TEST_F(EffectPoolTest, DirectionTurnsUpAxisAndUndirectedReuseStandsUpright) {
  EffectPool& pool = InlinePool(0.1f);
  const EffectData& d = *pool.Find("Spark");
  struct Case {
    engine::Vec2 dir;
    float degrees;
  };
  const Case cases[] = {
      {{0, 1}, 0.0f}, {{1, 0}, -90.0f}, {{-2, 0}, 90.0f}, {{0, -3}, -180.0f}, {{0, 0}, 0.0f}};
  for (const Case& c : cases) {
    engine::GameObject* go = pool.ShowEffect(d, {0, 0, 0}, c.dir);
    ASSERT_NE(go, nullptr);
    const engine::Vec2 up = go->transform().up();
    const float len = std::hypot(c.dir.x, c.dir.y);
    // A zero vector has no direction and cannot be normalised, so upright is expected for it.
    const engine::Vec2 want = len > 0 ? engine::Vec2{c.dir.x / len, c.dir.y / len} : engine::Vec2{0, 1};
    EXPECT_NEAR(up.x, want.x, 1e-4f) << c.dir.x << "," << c.dir.y;
    EXPECT_NEAR(up.y, want.y, 1e-4f) << c.dir.x << "," << c.dir.y;
    // Longer than the 0.1 s duration, so the copy is idle and the next case gets it back still
    // turned. The last case, {0, 0}, therefore follows one that pointed down and has to undo that.
    loop.RunSeconds(0.2);
    ASSERT_FALSE(go->activeSelf());
  }
  // Leaves the idle copy turned to the right. The next showing passes no direction at all and must
  // still stand upright.
  pool.ShowEffect(d, {0, 0, 0}, engine::Vec2{1, 0});
  loop.RunSeconds(0.2);
  engine::GameObject* again = pool.ShowEffect(d, {0, 0, 0});
  EXPECT_NEAR(again->transform().up().y, 1.0f, 1e-4f);
}

TEST_F(EffectPoolTest, NamedVariantPicksEntryByEnumName) {
  EffectPool& pool = ShippedPool();
  engine::GameObject* crack = pool.ShowEffect(EffectPool::EffectName::GroundCrack, {0, 0, 0}, {0, 1});
  engine::GameObject* bomb = pool.ShowEffect(EffectPool::EffectName::EnemyBomb, {0, 0, 0}, {0, 1});
  ASSERT_NE(crack, nullptr);
  ASSERT_NE(bomb, nullptr);
  // The enum value's name selects the list entry, and the copy is named after that entry with
  // "Fx_" in front.
  EXPECT_EQ(crack->name(), "Fx_GroundCrack");
  EXPECT_EQ(bomb->name(), "Fx_EnemyBomb");
  EXPECT_EQ(pool.Copies("GroundCrack").size(), 1u);
  EXPECT_EQ(pool.Copies("EnemyBomb").size(), 1u);
}

TEST_F(EffectPoolTest, UnknownOrBrokenEffectsAreLoggedNoOps) {
  auto& holder = engine.CreateObject("Data");
  auto& pool = holder.AddComponent<EffectPool>();
  pool.effectsFile.clear();
  // Three of these are rejected on loading: the second "Spark", the one without a name and the one
  // with a negative duration.
  pool.effectDataList = {
      EffectData{"Broken", {"templates/fx/does_not_exist.json"}, 1.0f},
      EffectData{"Spark", {"templates/fx/CoinCollect.json"}, 1.0f},
      EffectData{"Spark", {"templates/fx/BallJump.json"}, 1.0f},
      EffectData{"", {"templates/fx/BallJump.json"}, 1.0f},
      EffectData{"Negative", {"templates/fx/BallJump.json"}, -1.0f},
  };
  engine::LogCapture log;
  pool.InitData(&holder.transform());
  EXPECT_TRUE(log.Contains("duplicate name")) << log.Text();
  EXPECT_TRUE(log.Contains("no effectName")) << log.Text();
  EXPECT_TRUE(log.Contains("effectDuration below 0")) << log.Text();
  // The list is also checked against the enum, so a missing name is reported at loading and not
  // only when first shown.
  EXPECT_TRUE(log.Contains("no entry named \"GroundCrack\"")) << log.Text();
  EXPECT_EQ(pool.Find("Negative"), nullptr);
  EXPECT_EQ(pool.Find("Spark")->effectPrefab.path, "templates/fx/CoinCollect.json");  // the first one kept

  // Taken after loading, so the final comparison covers only what the failed calls might leave
  // behind.
  const std::size_t before = engine.ObjectCount();
  struct Call {
    const char* what;
    std::function<engine::GameObject*()> call;
    const char* message;
  };
  // Its template is the same one a shipped effect uses; it fails only because the pool's list has
  // no entry of that name.
  const EffectData stranger{"Stranger", {"templates/fx/BallJump.json"}, 1.0f};
  const Call calls[] = {
      {"unknown name",
       [&] {
         return pool.ShowEffectNamed("Nope", {0, 0, 0});
       },
       "unknown effect \"Nope\""},
      {"seam name",
       [&] {
         // This overload is called for its log message alone; the lambda returns null so that it
         // fits the same table as the others.
         pool.ShowEffect(std::string_view("Nope2"), {0, 0, 0}, {0, 1});
         return nullptr;
       },
       "unknown effect \"Nope2\""},
      {"unlisted data",
       [&] {
         return pool.ShowEffect(stranger, {0, 0, 0});
       },
       "unknown effect \"Stranger\""},
      {"missing enum entry",
       [&] {
         return pool.ShowEffect(EffectPool::EffectName::EnemyBomb, {0, 0, 0}, {0, 1});
       },
       "unknown effect \"EnemyBomb\""},
      {"broken template",
       [&] {
         return pool.ShowEffectNamed("Broken", {0, 0, 0});
       },
       "template"},
  };
  for (const Call& c : calls) {
    // A fresh capture for each call keeps an earlier call's message from satisfying a later check.
    engine::LogCapture one;
    EXPECT_EQ(c.call(), nullptr) << c.what;
    EXPECT_TRUE(one.Contains(c.message)) << c.what << ": " << one.Text();
  }
  // Destruction takes effect with the frame, so one is run before counting; a half-made copy would
  // otherwise still be included.
  loop.RunFrames(1);
  EXPECT_EQ(engine.ObjectCount(), before);
}

TEST_F(EffectPoolTest, BrokenListFileKeepsInlineListWithError) {
  auto& holder = engine.CreateObject("Data");
  auto& pool = holder.AddComponent<EffectPool>();
  // The file name is set but cannot be opened. The error is logged and the inline entry stays
  // usable, so a missing file does not empty the pool.
  pool.effectsFile = "catalog/no_such_effects.json";
  pool.effectDataList = {EffectData{"Spark", {"templates/fx/CoinCollect.json"}, 1.0f}};
  engine::LogCapture log;
  pool.InitData(&holder.transform());
  EXPECT_TRUE(log.Contains("cannot open")) << log.Text();
  EXPECT_NE(pool.ShowEffectNamed("Spark", {0, 0, 0}), nullptr);
}

TEST_F(EffectPoolTest, UninitialisedPoolMakesItsOwnParent) {
  auto& holder = engine.CreateObject("Data");
  auto& pool = holder.AddComponent<EffectPool>();
  // InitData was never called, so the first showing has to load the list and create a parent
  // object named "EffectPool" by itself.
  engine::GameObject* go = pool.ShowEffectNamed("CoinCollect", {0, 0, 0});
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(pool.IsInitialized());
  ASSERT_NE(go->transform().parent(), nullptr);
  EXPECT_EQ(go->transform().parent()->gameObject().name(), "EffectPool");
}

TEST_F(EffectPoolTest, DestroyedCopyIsForgottenAndReplaced) {
  EffectPool& pool = InlinePool(0.2f);
  engine::GameObject* a = pool.ShowEffectNamed("Spark", {0, 0, 0});
  loop.RunSeconds(0.3);
  // The copy is idle by now and would be the next one reused, so the pool must notice that it is
  // gone.
  engine.Destroy(a);
  loop.RunFrames(1);
  engine::GameObject* b = pool.ShowEffectNamed("Spark", {0, 0, 0});
  ASSERT_NE(b, nullptr);
  // One, not two: the dead entry was dropped. The count is compared instead of the pointers, since
  // a new object may get the old address.
  EXPECT_EQ(pool.Copies("Spark").size(), 1u);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(EffectPoolTest, CopiesShownInALevelLiveInItAndLeaveWithIt) {
  EffectPool& pool = InlinePool(0.2f);
  engine::Transform& data = engine.Find("Data")->transform();
  engine::GameObject* before = pool.ShowEffectNamed("Spark", {0, 0, 0});
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->transform().parent(), &data) << "no level: under the pool's parent";
  // Outlasts the 0.2 s duration, so the first copy is idle when the level appears.
  loop.RunSeconds(0.3);

  auto& level = engine.CreateObject("Level").AddComponent<engine::LevelRoot>();
  // The level is moved well away from the origin, so a position wrongly taken as local would show
  // up as x = 51 instead of 1.
  level.transform().SetPosition({50, 0, 0});
  engine::GameObject* reused = pool.ShowEffectNamed("Spark", {1, 2, 0});
  // The reused copy is busy again at this point, so this call makes a new one. Both ways of
  // getting a copy are thus tested inside the level.
  engine::GameObject* fresh = pool.ShowEffectNamed("Spark", {3, 4, 0});
  EXPECT_EQ(reused, before);
  EXPECT_EQ(reused->transform().parent(), &level.transform()) << "a reused copy moves into the level";
  EXPECT_EQ(fresh->transform().parent(), &level.transform());
  EXPECT_EQ(reused->transform().position(), (engine::Vec3{1, 2, 0}));

  // The copies are children of the level and are destroyed with it. The pool has to forget both
  // and start again under its own parent.
  engine.Destroy(&level.gameObject());
  loop.RunFrames(1);
  EXPECT_TRUE(pool.Copies("Spark").empty()) << "the level took its copies along";
  engine::GameObject* after = pool.ShowEffectNamed("Spark", {0, 0, 0});
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->transform().parent(), &data);
}

}  // namespace
