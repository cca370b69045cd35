// What a level shows and sounds like in the shipped game, heard through a headless sound
// system over the build's clips: the theme's music and ambience in the level, the coin's
// sparkle and the ball's dust from the effect pool, the counter's sound at every landing,
// and a quick tap of jump (finger or key) that always jumps once.
#include <SDL_events.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/InputInternal.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SupportSoundInGame.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/EffectPool.h"
#include "game/play/InGameManager.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

namespace fs = std::filesystem;

class LevelFeedback : public scenario::Scenario {
 protected:
  void Install(engine::Engine& e) override {
    Scenario::Install(e);
    audio.reset();
    auto backend = std::make_unique<engine::HeadlessAudioBackend>(32);
    headless = backend.get();
    audio = std::make_unique<engine::AudioSystem>(e, std::move(backend));
    audio->SetClipFolder(BQ_AUDIO_DIR);
  }
  void TearDown() override {
    Close();
    audio.reset();
    Scenario::TearDown();
  }

  /// Boots, plays level 1 from the home page and waits until the mask has opened.
  void StartLevelOne() {
    ASSERT_TRUE(fs::is_regular_file(fs::path(BQ_AUDIO_DIR) / "music_GrassField.ogg")) << "the build's clips";
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    ASSERT_TRUE(Click("btn_StartGame"));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_EQ(Manager().CurMap->LevelMap(), 0);
    ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));
  }
  /// Plays of clips whose name starts with `prefix` (a whole name matches too), since `from`.
  int Plays(const std::string& prefix, std::size_t from = 0) const {
    int n = 0;
    const auto& played = headless->played();
    for (std::size_t i = from; i < played.size(); ++i)
      n += fs::path(played[i].file).stem().string().rfind(prefix, 0) == 0;
    return n;
  }
  /// The clip sounding on the music channel now ("" when it is silent).
  std::string MusicNow() const {
    for (std::size_t i : headless->Playing())
      if (headless->played()[i].channel == engine::AudioSystem::kMusicChannel)
        return fs::path(headless->played()[i].file).stem().string();
    return {};
  }
  /// A copy of the named effect is showing now.
  static bool Showing(const char* effect) {
    game::EffectPool* pool = game::EffectPool::Existing();
    if (pool == nullptr) return false;
    const auto copies = pool->Copies(effect);
    return std::any_of(copies.begin(), copies.end(),
                       [](engine::GameObject* go) { return go->activeInHierarchy(); });
  }

  std::unique_ptr<engine::AudioSystem> audio;
  engine::HeadlessAudioBackend* headless = nullptr;
};

TEST_F(LevelFeedback, LevelOnePlaysItsThemeMusicAndAmbienceThroughout) {
  StartLevelOne();
  EXPECT_EQ(MusicNow(), "music_GrassField") << "the theme's music, not silence";
  // Second by second for 21 s the music goes on, and the theme's ambient calls come every
  // 5 to 10 s.
  std::size_t mark = headless->played().size();
  for (int second = 1; second <= 21; ++second) {
    loop->RunSeconds(1.0);
    ASSERT_EQ(MusicNow(), "music_GrassField") << "at " << second << " s";
    if (second == 11) {
      EXPECT_GE(Plays("ambient_grass_", mark), 1) << "ambience in the first 11 s";
      mark = headless->played().size();
    }
  }
  EXPECT_GE(Plays("ambient_grass_", mark), 1) << "ambience from 11 s to 21 s";
  EXPECT_EQ(Plays("ambient_factory_"), 0) << "only the level's own theme";
}

TEST_F(LevelFeedback, ALevelWithABossPlaysTheBossMusicAndNoAmbience) {
  StartLevelOne();
  // The shipped levels have no boss yet: give level 1 one and set it up again.
  game::Map& map = *Manager().CurMap;
  map.SetBoss(&engine->CreateObject("Boss", &map.transform()));
  Manager().SetUpMap();
  game::SupportSoundInGame* ambience = game::InGameManager::Existing()->spSoundGame.Get();
  ASSERT_NE(ambience, nullptr);
  EXPECT_TRUE(ambience->bossLevel);
  ambience->PlaySound();
  EXPECT_EQ(MusicNow(), "sound_PkBoss");
  const std::size_t mark = headless->played().size();
  loop->RunSeconds(25.0);
  EXPECT_EQ(Plays("ambient_", mark), 0);
  EXPECT_EQ(MusicNow(), "sound_PkBoss");
}

TEST_F(LevelFeedback, CoinsSparkleTheBallRaisesDustAndEachLandingSoundsOnTheCounter) {
  StartLevelOne();
  game::EffectPool* pool = game::EffectPool::Existing();
  ASSERT_NE(pool, nullptr) << "the boot object carries the effect pool";
  EXPECT_TRUE(pool->IsInitialized());
  EXPECT_EQ(&pool->gameObject(), &Data().gameObject()) << "beside the record, prepared by the data manager";
  std::vector<game::CollecItemTarget*> targets;
  engine->FindObjectsOfType(targets);
  game::CollecItemTarget* counter = nullptr;
  for (game::CollecItemTarget* t : targets)
    if (t->soundType == "GetCoin") counter = t;
  ASSERT_NE(counter, nullptr) << "the HUD's coin counter";

  const engine::Replay replay = ReadReplay("levels/grassfield/00.replay");
  game::ReplayTarget target;
  engine::ReplayPlayer player(*engine, target, replay);
  bool sparkle = false, dust = false;
  const std::size_t mark = headless->played().size();
  loop->RunUntil(
      [&] {
        sparkle = sparkle || Showing("CoinCollect");
        dust = dust || Showing("BallJump");
        return Manager().LevelEnded();
      },
      3000);
  ASSERT_EQ(Manager().HomeType, game::TypeHome::Win);
  EXPECT_TRUE(sparkle) << "a coin taken shows its sparkle";
  EXPECT_TRUE(dust) << "a jump or a landing shows the dust";
  const int coins = Manager().CoinInGame / 50;
  ASSERT_GT(coins, 0);
  EXPECT_EQ(counter->Landings(), coins) << "one icon per coin";
  EXPECT_EQ(Plays("getCoin", mark), coins) << "each landing plays the counter's sound";
}

TEST_F(LevelFeedback, ATapOfJumpWithinOneFrameJumpsOnce) {
  StartLevelOne();
  loop->RunSeconds(2.0);  // the hop-in is over, the ball rests
  engine::Vec2 px;
  ASSERT_TRUE(CentreOf("btn_Jump", px));
  struct Tap {
    const char* how;
    std::function<void()> downAndUp;
  };
  std::int64_t finger = 900;
  const Tap taps[] = {
      {"finger",
       [&] {
         ui->PointerDown(++finger, px);
         ui->PointerUp(finger, px);
       }},
      {"key",
       [&] {
         SDL_Event ev{};
         ev.type = SDL_KEYDOWN;
         ev.key.keysym.sym = SDLK_SPACE;
         ui->HandleEvent(engine::NativeEvent{ev});
         ev.type = SDL_KEYUP;
         ui->HandleEvent(engine::NativeEvent{ev});
       }},
  };
  for (const Tap& tap : taps) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(std::string(tap.how) + " tap " + std::to_string(i));
      const std::size_t mark = headless->played().size();
      tap.downAndUp();
      loop->RunFrames(1);  // both reach the button in this frame, whether a step runs in it or not
      loop->RunSeconds(1.5);
      EXPECT_EQ(Plays("ball_jump", mark), 1);
    }
  }
}

}  // namespace
