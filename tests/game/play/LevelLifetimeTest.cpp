// A level owns what it makes while it runs: shots spawned by a turret, a spawner's coins,
// pooled effects, a ball a carrier let go, and the sounds its objects start (their own
// sources, pooled one-shots and loops of the sound manager, the ball's sounds). Retrying it
// again and again leaves the world as it was, and leaving it leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/level/LevelRoot.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/audio/SoundManager.h"
#include "game/ball/BallMove.h"
#include "game/objects/CoinCS.h"
#include "game/objects/EffectPool.h"
#include "game/objects/SpawnerCoin.h"
#include "game/props/CarRope.h"
#include "game/props/WoolSwivel2.h"
#include "tests/support/SilentWav.h"

namespace {

namespace fs = std::filesystem;

/// A level object that makes things while the level runs, as guns and spawners do: every
/// 0.25 s a shot (a coin template made in the level) with its effect, a one-shot from its own
/// source and one through the sound manager; from its first frame a motor looped through the
/// sound manager.
class Turret final : public engine::Component {
 public:
  int shots = 0;
  void Start() override { game::PlayClip(gameObject().engine(), "motor", true); }
  void Update() override {
    m_wait -= gameObject().engine().time().deltaTime;
    if (m_wait > 0.0f) return;
    m_wait = 0.25f;
    const engine::Vec3 at =
        transform().position() + engine::Vec3{static_cast<float>(shots++ % 8), 0.0f, 0.0f};
    engine::InstantiateResult made =
        engine::LevelRoot::Spawn(gameObject().engine(), "templates/Coin.json", at, &gameObject());
    if (!made.ok()) ADD_FAILURE() << made.ErrorText();
    game::EffectPool* pool = game::EffectPool::Existing();
    engine::GameObject* fx = pool ? pool->ShowEffectNamed("CoinCollect", at) : nullptr;
    if (fx == nullptr || !fx->transform().IsChildOf(engine::LevelRoot::Of(gameObject())->transform()))
      ADD_FAILURE() << "the shot's effect is not in the level";
    if (auto* own = GetComponent<engine::AudioSource>()) own->PlayOneShot("shot");
    game::PlayClip(gameObject().engine(), "coin");
  }

 private:
  float m_wait = 0.0f;
};

/// A platform that carries the ball, as a moving platform does.
class Carrier final : public engine::Component, public game::IMakeBallParent {};

class LevelLifetime : public playtest::PlayWorld {
 protected:
  void TearDown() override {
    session.reset();
    audio.reset();
    fs::remove_all(clips);
    PlayWorld::TearDown();
  }

  /// Level 00 with a sound system, a sound manager and an effect pool, as in the game.
  void Start() {
    game::GameManager& gm = Play();
    ASSERT_TRUE(session->ok());
    clips = gametest::FreshFolder();
    // Long clips, so every sound is still playing when the level is left.
    for (const char* name : {"hum", "motor", "shot", "coin", "ball_jump"})
      testsupport::WriteSilentWav(clips / (std::string(name) + ".wav"),
                                  name == std::string("hum") ? 1.0f : 3.0f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>(32);
    headless = backend.get();
    audio = std::make_unique<engine::AudioSystem>(session->engine(), std::move(backend));
    audio->SetClipFolder(clips);

    engine::Engine& e = session->engine();
    auto& services = e.CreateObjectDeferred("Services", nullptr);
    auto& sm = services.AddComponent<game::SoundManager>();
    sm.soundThemeFile.clear();
    sm.audioSound_Pref.path = "templates/audio/AudioRecycle.json";
    auto& pool = services.AddComponent<game::EffectPool>();
    e.FinishConstruction(services);
    e.DontDestroyOnLoad(services);
    pool.InitData(&services.transform());
    manager = &gm;
  }

  /// What the test adds to every build of the level.
  void Furnish() {
    game::Map& map = *manager->CurMap;
    engine::Engine& e = session->engine();
    auto& turret = e.CreateObject("Turret", &map.transform());
    turret.transform().SetPosition({40.0f, 30.0f, 0.0f});  // far above the ball: nothing is collected
    auto& hum = turret.AddComponent<engine::AudioSource>();
    hum.clip = "hum";
    hum.loop = true;
    hum.Play();
    turret.AddComponent<Turret>();
    auto& rain = e.CreateObject("Rain", &map.transform()).AddComponent<game::SpawnerCoin>();
    rain.col = 2;
    rain.row = 2;
    rain.hight_Cell = rain.with_Cell = 25.0f;  // out of the ball's reach
    rain.Spawner({});
    // The ball rides a carrier, then jumps off it.
    game::Ball& ball = TheBall();
    auto& carrier = e.CreateObject("Carrier", &map.transform());
    carrier.transform().SetPosition(ball.transform().position());
    carrier.AddComponent<Carrier>();
    ball.transform().SetParent(&carrier.transform());
    ball.GetBallMove()->JumpAddForce(1.0f);
  }

  /// Builds the level again inside a frame, where the game's mask does it (a tween's end).
  void Retry() {
    game::Map* old = manager->CurMap.Get();
    engine::Tweens::DelayedCall(
        session->engine(), 0.0f, [this] { manager->LoadLevel([this] { Furnish(); }); }, true);
    Steps(1);
    ASSERT_NE(manager->CurMap.Get(), nullptr) << manager->LastLoadError();
    ASSERT_NE(manager->CurMap.Get(), old) << "the retry did not run";
  }

  /// Files of the sounds playing now that started before the `mark`-th play request,
  /// the music channel aside.
  std::multiset<std::string> PlayingSince(std::size_t mark, bool before) const {
    std::multiset<std::string> out;
    for (std::size_t i : headless->Playing()) {
      const engine::PlayRecord& r = headless->played()[i];
      if (r.channel != engine::AudioSystem::kMusicChannel && (i < mark) == before) out.insert(r.file);
    }
    return out;
  }

  /// Objects in the level's tree.
  static std::size_t TreeSize(const engine::Transform& t) {
    std::size_t n = 1;
    for (const engine::Transform* c : t.children()) n += TreeSize(*c);
    return n;
  }

  fs::path clips;
  engine::HeadlessAudioBackend* headless = nullptr;
  std::unique_ptr<engine::AudioSystem> audio;
  game::GameManager* manager = nullptr;
};

TEST_F(LevelLifetime, RetryingTwentyTimesLeavesTheSameWorldAndSilencesTheOldLevel) {
  Start();
  Retry();
  Seconds(1.2f);
  const std::size_t objects = session->engine().ObjectCount();
  for (int retry = 1; retry <= 20; ++retry) {
    SCOPED_TRACE("retry " + std::to_string(retry));
    game::Map* old = manager->CurMap.Get();
    ASSERT_EQ(TheBall().transform().parent(), &old->transform()) << "a released ball stays in its level";
    // The level is busy: its sounds of every kind play, its shots and effects are up.
    const std::size_t mark = headless->played().size();
    const std::multiset<std::string> playing = PlayingSince(mark, true);
    for (const char* file : {"hum.wav", "motor.wav", "shot.wav", "coin.wav", "ball_jump.wav"})
      ASSERT_GT(playing.count(file), 0u) << file << " should be playing before the retry";
    std::vector<game::CoinCS*> coins;
    old->gameObject().GetComponentsInChildren(coins);
    EXPECT_GE(coins.size(), 8u) << "the turret's shots and the rain are in the level";

    Retry();
    EXPECT_TRUE(PlayingSince(mark, true).empty()) << "still playing from the old level: " << [&] {
      std::string s;
      for (const std::string& f : PlayingSince(mark, true)) s += f + " ";
      return s;
    }();
    EXPECT_GT(PlayingSince(mark, false).count("hum.wav"), 0u) << "the new level makes its own sounds";
    Seconds(1.2f);
    ASSERT_EQ(session->engine().ObjectCount(), objects);
  }

  // Leaving: the level's tree goes, and nothing it made or started stays.
  const std::size_t level = TreeSize(manager->CurMap->transform());
  const std::size_t mark = headless->played().size();
  manager->ClearMap();
  Steps(2);
  EXPECT_EQ(session->engine().ObjectCount(), objects - level);
  EXPECT_TRUE(PlayingSince(mark, true).empty());
  std::vector<game::AudioRecycle*> players;
  session->engine().FindObjectsOfType(players);
  EXPECT_FALSE(players.empty());
  for (game::AudioRecycle* p : players)
    EXPECT_TRUE(p->InPool()) << "a player whose sound was cut is free again";
}

TEST_F(LevelLifetime, ARetryOrADisableWithARopeCarRollingLeavesNoSoundPlaying) {
  Start();
  for (const char* name : {"car_drive", "swivel_creak"})
    testsupport::WriteSilentWav(clips / (std::string(name) + ".wav"), 3.0f);
  Retry();
  engine::Engine& e = session->engine();
  auto make = [&](const char* templ, engine::Vec2 at) {
    auto r = engine::Templates::Instantiate(e, templ, &manager->CurMap->transform());
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    r.root->transform().SetPosition({at.x, at.y, 0.0f});
    return r.root;
  };
  auto* car = make("templates/props/CarRope.json", {60.0f, 30.0f})->GetComponent<game::CarRope>();
  auto* swivel = make("templates/props/WoolSwivel2.json", {70.0f, 30.0f})->GetComponent<game::WoolSwivel2>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(swivel, nullptr);
  Steps(2);
  car->OnOff(true);
  swivel->OnOff(true);
  Seconds(0.3f);
  ASSERT_TRUE(car->status) << "the car rolls";
  const std::size_t mark = headless->played().size();
  const std::multiset<std::string> playing = PlayingSince(mark, true);
  ASSERT_GT(playing.count("car_drive.wav"), 0u);
  ASSERT_GT(playing.count("swivel_creak.wav"), 0u);

  Retry();
  const std::multiset<std::string> left = PlayingSince(mark, true);
  EXPECT_EQ(left.count("car_drive.wav"), 0u) << "the rolling loop outlived its level";
  EXPECT_EQ(left.count("swivel_creak.wav"), 0u);
  Seconds(4.0f);
  EXPECT_EQ(PlayingSince(mark, true).count("car_drive.wav"), 0u);
  EXPECT_EQ(PlayingSince(mark, false).count("car_drive.wav"), 0u) << "nothing in the new level rolls";

  // Within a level too: a rolling car switched off with its object (the level lives on, so
  // only the car itself can stop its loop).
  engine::GameObject* again = make("templates/props/CarRope.json", {60.0f, 30.0f});
  Steps(2);
  again->GetComponent<game::CarRope>()->OnOff(true);
  Steps(5);
  const std::size_t rolling = headless->played().size();
  ASSERT_GT(PlayingSince(rolling, true).count("car_drive.wav"), 0u);
  again->SetActive(false);
  Steps(1);
  EXPECT_EQ(PlayingSince(rolling, true).count("car_drive.wav"), 0u)
      << "a disabled car kept rolling in the ear";
}

}  // namespace
