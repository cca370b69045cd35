/*
 * Checks the flight of collected items from a world or canvas point to their counters: how many
 * icons fly, where they land, and when the earner is called back. The fixture builds a canvas with
 * a coin and a heart counter, a controller pointing at both, and a headless sound log. A request
 * launches up to five icons, each landing adds to its counter's tally, and the last one fires the
 * callback. Landed icons go back to a queue for later requests. Tests compare tallies before and
 * after, because one test often makes several requests.
 */
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/CollectItemController.h"
#include "game/objects/CollectItemDisplay.h"
#include "tests/game/objects/ObjectsTestSupport.h"
#include "tests/support/SilentWav.h"

namespace {

using game::CollecItemTarget;
using game::CollectItemController;
using game::CollectItemDisplay;
using game::ItemID;
using game::ItemStack;

/// The sound manager over a headless sound system with silent clips; `Played()` lists the
/// clips played so far.
class SoundLog {
 public:
  // Builds a private clip folder and an audio system that records plays instead of sounding them.
  // The process id and a running number keep the folder apart from those of other test processes
  // and other logs in this one.
  explicit SoundLog(engine::Engine& engine) {
    static std::atomic<int> n{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("bq_landing_sounds_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(m_folder);
    for (const char* clip : {"getCoin", "onClaim"})
      testsupport::WriteSilentWav(m_folder / (std::string(clip) + ".wav"), 0.05f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    // The raw pointer is taken before ownership moves into the audio system; it stays usable for
    // as long as that system lives.
    m_backend = backend.get();
    m_audio = std::make_unique<engine::AudioSystem>(engine, std::move(backend));
    m_audio->SetClipFolder(m_folder);
    // Deferred creation leaves a gap in which the theme file can be cleared before the sound
    // manager finishes construction.
    auto& go = engine.CreateObjectDeferred("Sound", nullptr);
    go.AddComponent<game::SoundManager>().soundThemeFile.clear();
    engine.FinishConstruction(go);
  }
  ~SoundLog() {
    // The audio system goes first, so nothing is still using the clips when their folder is
    // deleted. The error code overload keeps a failed delete from throwing out of the destructor.
    m_audio.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const engine::PlayRecord& r : m_backend->played())
      out.push_back(std::filesystem::path(r.file).stem());
    return out;
  }
  void Clear() { m_backend->ClearPlayed(); }

 private:
  std::filesystem::path m_folder;
  engine::HeadlessAudioBackend* m_backend = nullptr;
  std::unique_ptr<engine::AudioSystem> m_audio;
};

class CollectItemTest : public objtest::ObjectsWorld {
 protected:
  // The counters come before the controller because it is handed their rectangles as flight
  // targets.
  void SetUp() override {
    ObjectsWorld::SetUp();
    data = &engine.CreateObject("Data").AddComponent<game::DataManager>();
    auto& canvasGo = engine.CreateObject("Overlay");
    canvas = &canvasGo.AddComponent<engine::Canvas>();
    coin = &Counter("CoinCounter", {1700, 1000}, "GetCoin");
    heart = &Counter("HeartCounter", {200, 1000}, "OnClaim");
    auto& flightGo = engine.CreateObject("Flight", &canvasGo.transform());
    flightGo.AddComponent<engine::RectTransform>().Stretch();
    controller = &flightGo.AddComponent<CollectItemController>();
    controller->posCoin = coin->GetComponent<engine::RectTransform>();
    controller->posHeart = heart->GetComponent<engine::RectTransform>();
    sounds = std::make_unique<SoundLog>(engine);
  }
  void TearDown() override {
    // The audio system was built on this engine, so it is released before the base fixture tears
    // down.
    sounds.reset();
    ObjectsWorld::TearDown();
  }
  // Places a counter at a canvas position. The sound is given as a type name, so "GetCoin" here
  // shows up in the log as the clip "getCoin".
  CollecItemTarget& Counter(const char* name, engine::Vec2 at, const char* sound) {
    auto& go = engine.CreateObject(name, &canvas->transform());
    go.AddComponent<engine::RectTransform>().SetCanvasPosition(at);
    auto& t = go.AddComponent<CollecItemTarget>();
    t.soundType = sound;
    return t;
  }
  // Asks each icon whether it is flying rather than counting children, since landed icons are kept
  // for reuse.
  int FlyingIcons() const {
    std::vector<CollectItemDisplay*> icons;
    controller->gameObject().GetComponentsInChildren(icons);
    return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](auto* d) { return d->IsFlying(); }));
  }
  int Coins() { return data->PlayerData().GetItemStackByID(ItemID::Coin).Amount; }
  /// Runs until nothing flies (bounded).
  void RunUntilLanded() {
    // A failed assertion here leaves only this helper, not the calling test, so callers still
    // check the results themselves. The limit is 600 frames.
    ASSERT_TRUE(loop.RunUntil([&] { return FlyingIcons() == 0; }, 600));
  }

  game::DataManager* data = nullptr;
  engine::Canvas* canvas = nullptr;
  CollecItemTarget* coin = nullptr;
  CollecItemTarget* heart = nullptr;
  CollectItemController* controller = nullptr;
  std::unique_ptr<SoundLog> sounds;
};

TEST_F(CollectItemTest, FiveIconRuleAndOneCallbackOnTheLastLanding) {
  struct Case {
    int amount;
    int icons;
  };
  // Icons equal the amount, held between 0 and 5: 12 gives 5, 4 gives 4, and -2 gives none.
  const Case cases[] = {{12, 5}, {5, 5}, {4, 4}, {3, 3}, {1, 1}, {0, 0}, {-2, 0}};
  for (bool fromUi : {false, true}) {
    for (const Case& c : cases) {
      // All fourteen cases share one counter, so each measures landings from its own starting
      // tally.
      const int landedBefore = coin->Landings();
      int calls = 0;
      int landedAtCall = -1;
      auto cb = [&] {
        ++calls;
        landedAtCall = coin->Landings() - landedBefore;
      };
      if (fromUi)
        controller->GetColectionUI({ItemID::Coin, c.amount}, {960, 300, 0}, cb);
      else
        controller->GetCollection({ItemID::Coin, c.amount}, {0, 0, 0}, cb);
      SCOPED_TRACE(testing::Message() << (fromUi ? "UI " : "world ") << c.amount);
      EXPECT_EQ(FlyingIcons(), c.icons);
      // Nothing is called back at the time of the request, not even for an amount that launches no
      // icons.
      EXPECT_EQ(calls, 0);
      RunUntilLanded();
      // The extra time would expose a second callback or a late landing.
      loop.RunSeconds(0.3);
      EXPECT_EQ(coin->Landings() - landedBefore, c.icons);
      // A zero or negative amount never calls back, so an earner cannot rely on the callback for
      // an empty reward.
      EXPECT_EQ(calls, c.icons > 0 ? 1 : 0);
      if (c.icons > 0) {
        EXPECT_EQ(landedAtCall, c.icons);  // called when the last icon landed
      }
    }
  }
  EXPECT_EQ(heart->Landings(), 0);
}

TEST_F(CollectItemTest, HeartsFlyToTheHeartCounterEverythingElseToCoins) {
  struct Case {
    ItemID id;
    bool toHeart;
  };
  // Only ItemID::Heart goes to the heart counter; Free_Heart lands at the coins in spite of its
  // name.
  const Case cases[] = {
      {ItemID::Heart, true}, {ItemID::Coin, false}, {ItemID::Free_Heart, false}, {ItemID::Ball_3, false}};
  for (const Case& c : cases) {
    const int h = heart->Landings(), k = coin->Landings();
    controller->GetCollection({c.id, 2}, {0, 0, 0}, {});
    RunUntilLanded();
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(heart->Landings() - h, c.toHeart ? 2 : 0);
    EXPECT_EQ(coin->Landings() - k, c.toHeart ? 0 : 2);
  }
  EXPECT_EQ(controller->GetRectTarget(ItemID::Heart), heart->GetComponent<engine::RectTransform>());
  EXPECT_EQ(controller->GetRectTarget(ItemID::Coin), coin->GetComponent<engine::RectTransform>());
}

// The balance changes through the callback made by AddToPlayer, so the credit has to wait for the
// landing.
TEST_F(CollectItemTest, CoinIsCreditedWhenItsIconLandsNotBefore) {
  const int before = Coins();
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0},
                            CollectItemController::AddToPlayer({ItemID::Coin, 1}));
  ASSERT_EQ(FlyingIcons(), 1);
  // Stops on whichever happens first, the landing or the credit. Finding both done afterwards
  // proves they fall in the same frame.
  loop.RunUntil([&] { return coin->Landings() > 0 || Coins() != before; }, 600);
  EXPECT_EQ(coin->Landings(), 1);
  EXPECT_EQ(Coins(), before + 1);
  // The frame before the landing still showed the old balance.
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0},
                            CollectItemController::AddToPlayer({ItemID::Coin, 1}));
  int framesBefore = 0;
  // The tally already stands at 1 from the first coin, so the loop ends on the second landing.
  // Each pass confirms the old balance before running one more frame.
  while (coin->Landings() == 1 && framesBefore < 600) {
    EXPECT_EQ(Coins(), before + 1);
    loop.RunFrames(1);
    ++framesBefore;
  }
  // Guards against an instant landing, which would leave the loop above with almost nothing
  // checked.
  EXPECT_GT(framesBefore, 10);
  EXPECT_EQ(Coins(), before + 2);
}

TEST_F(CollectItemTest, EachLandingPlaysTheSoundAndPulsesTheCounter) {
  engine::Transform& t = coin->transform();
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0}, {});
  loop.RunUntil([&] { return coin->Landings() == 1; }, 600);
  ASSERT_EQ(sounds->Played(), std::vector<std::string>{"getCoin"});
  // The pulse is followed frame by frame, because its top lies somewhere between the landing and
  // the return to normal size.
  float peak = 1.0f;
  for (int i = 0; i < 30; ++i) {
    peak = std::max(peak, t.localScale().x);
    EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().y);
    loop.RunFrames(1);
  }
  EXPECT_NEAR(peak, CollecItemTarget::kPulseScale, 0.02f);
  EXPECT_EQ(t.localScale().x, 1.0f);
  EXPECT_FALSE(coin->tween.IsPlaying());

  sounds->Clear();
  controller->GetColectionUI({ItemID::Heart, 9}, {900, 500, 0}, {});
  RunUntilLanded();
  loop.RunSeconds(0.3);
  // Nine hearts fly as five icons, so five sounds are expected: one per landing, not one per
  // heart.
  EXPECT_EQ(sounds->Played(), std::vector<std::string>(5, "onClaim"));
  EXPECT_EQ(heart->Landings(), 5);
  // Several pulses may overlap here; the counter must still end at exactly its normal size and not
  // stay enlarged.
  EXPECT_EQ(heart->transform().localScale().x, 1.0f);
}

TEST_F(CollectItemTest, IconsLandOnTheCounterAndFollowItWhenItMoves) {
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0}, {});
  // collectDisplay refers to the icon launched last. The pointer can still be read after the
  // landing because the icon is switched off and kept, not destroyed.
  CollectItemDisplay* icon = controller->collectDisplay.Get();
  ASSERT_NE(icon, nullptr);
  loop.RunSeconds(0.2);
  // Moved while the icon is in the air, so a target fixed at launch would end at {1700, 1000}
  // instead.
  coin->GetComponent<engine::RectTransform>()->SetCanvasPosition({1500, 900});
  RunUntilLanded();
  const engine::Vec2 p = icon->GetComponent<engine::RectTransform>()->CanvasPosition();
  EXPECT_NEAR(p.x, 1500.0f, 0.01f);
  EXPECT_NEAR(p.y, 900.0f, 0.01f);
  EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(CollectItemTest, WorldFlightStartsWhereTheCameraShowsThePoint) {
  auto& camGo = engine.CreateObject("Camera");
  auto& cam = camGo.AddComponent<engine::Camera>();
  // An off-centre camera makes the expected point depend on where the camera stands.
  camGo.transform().SetPosition({10, 0, 0});
  ASSERT_EQ(engine::Camera::main(engine), &cam);
  const engine::Vec3 world{12, 3, 0};
  controller->GetCollection({ItemID::Coin, 1}, world, {});
  const engine::Vec2 want = canvas->WorldToCanvas(cam, world.xy());
  // Read before any frame runs, while the icon is still at its starting point.
  const engine::Vec2 got =
      controller->collectDisplay->GetComponent<engine::RectTransform>()->CanvasPosition();
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NE(want.x, world.x);  // a real conversion happened
}

TEST_F(CollectItemTest, IconsAreReusedFromTheQueue) {
  controller->GetCollection({ItemID::Coin, 5}, {0, 0, 0}, {});
  RunUntilLanded();
  EXPECT_EQ(controller->queueItemDisplay.size(), 5u);
  // With five icons idle, a request for three must leave the object count unchanged and two icons
  // in the queue.
  const std::size_t objects = engine.ObjectCount();
  std::set<CollectItemDisplay*> first;
  for (auto& r : controller->queueItemDisplay) first.insert(r.Get());
  controller->GetColectionUI({ItemID::Coin, 3}, {500, 500, 0}, {});
  EXPECT_EQ(engine.ObjectCount(), objects);
  EXPECT_EQ(controller->queueItemDisplay.size(), 2u);
  EXPECT_TRUE(first.count(controller->collectDisplay.Get()));
  // A destroyed idle icon is skipped and replaced.
  RunUntilLanded();
  // After the landing five icons are queued again. Destroying one leaves four usable, so the next
  // five-icon request has to make a new one.
  engine.Destroy(&controller->queueItemDisplay.front()->gameObject());
  loop.RunFrames(1);
  controller->GetCollection({ItemID::Coin, 5}, {0, 0, 0}, {});
  EXPECT_EQ(FlyingIcons(), 5);
}

TEST_F(CollectItemTest, CounterDestroyedMidFlightStillCreditsWithoutPulse) {
  const int before = Coins();
  int calls = 0;
  // The wrapped callback adds the coins and also runs the extra function, so both effects can be
  // checked from one request.
  controller->GetCollection({ItemID::Coin, 3}, {0, 0, 0},
                            CollectItemController::AddToPlayer({ItemID::Coin, 3}, [&] { ++calls; }));
  loop.RunSeconds(0.2);
  engine.Destroy(&coin->gameObject());
  loop.RunFrames(1);
  // Losing the target does not cut the flight short; all three icons stay in the air.
  EXPECT_EQ(FlyingIcons(), 3);
  RunUntilLanded();
  EXPECT_EQ(calls, 1);
  // The full amount is added once by the single callback, not once per icon.
  EXPECT_EQ(Coins(), before + 3);
  // Sound and pulse belong to the counter, so with the counter gone the landings are silent.
  EXPECT_TRUE(sounds->Played().empty());
  EXPECT_EQ(controller->queueItemDisplay.size(), 3u);
  // With no counter at all the earner is still called back.
  engine::LogCapture log;
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0}, [&] { ++calls; });
  EXPECT_TRUE(log.Contains("no counter")) << log.Text();
  RunUntilLanded();
  EXPECT_EQ(calls, 2);
}

TEST_F(CollectItemTest, BrokenIconTemplateCallsBackAtOnceWithError) {
  controller->collecPref.path = "templates/fx/no_icon.json";
  int calls = 0;
  engine::LogCapture log;
  controller->GetCollection({ItemID::Coin, 3}, {0, 0, 0}, [&] { ++calls; });
  EXPECT_TRUE(log.Contains("COLLECT: icon template")) << log.Text();
  // No frame has run, so the callback came from within the request. An earner waiting on it is
  // released even though nothing could fly.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FlyingIcons(), 0);
}

TEST_F(CollectItemTest, RandomVectorStaysInRangeWithBothSigns) {
  controller->GetCollection({ItemID::Coin, 1}, {0, 0, 0}, {});
  CollectItemDisplay* icon = controller->collectDisplay.Get();
  std::set<int> sx, sy;
  // Each axis must give a whole number from 40 to 99 in size, with either sign. 400 draws are made
  // so that both signs turn up on both axes.
  for (int i = 0; i < 400; ++i) {
    const engine::Vec3 v = icon->GetRandomVector();
    const float ax = std::fabs(v.x), ay = std::fabs(v.y);
    ASSERT_TRUE(ax >= 40 && ax <= 99 && ax == std::floor(ax)) << v.x;
    ASSERT_TRUE(ay >= 40 && ay <= 99 && ay == std::floor(ay)) << v.y;
    EXPECT_EQ(v.z, 0.0f);
    sx.insert(v.x > 0 ? 1 : -1);
    sy.insert(v.y > 0 ? 1 : -1);
  }
  EXPECT_EQ(sx.size(), 2u);
  EXPECT_EQ(sy.size(), 2u);
}

}  // namespace
