// The level root: which level is current while a retry builds a new one before the old one
// is gone, where spawned objects go, and the sounds a level owns stopping with it (and only
// those sounds).
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "LevelFixture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "tests/support/SilentWav.h"

namespace {

using engine::LevelRoot;

// Builds bare levels without a map: an object with a LevelRoot is enough. The reference returned
// by Level belongs to the engine and must not be used once a frame has carried out the object's
// destruction.
class LevelRootTest : public leveltest::LevelTest {
 protected:
  LevelRoot& Level(const char* name) { return engine.CreateObject(name).AddComponent<LevelRoot>(); }
  void Frame() { engine.Frame(1.0 / 60.0); }
};

// Current must be right in the middle of a frame as well, since a retry has the old and the new
// level side by side until the frame ends.
TEST_F(LevelRootTest, CurrentIsTheNewestLevelStillRunning) {
  EXPECT_EQ(LevelRoot::Current(engine), nullptr);
  LevelRoot& first = Level("First");
  EXPECT_EQ(LevelRoot::Current(engine), &first);
  LevelRoot& second = Level("Second");
  EXPECT_EQ(LevelRoot::Current(engine), &second);
  // A retry: the new level is built in the frame the old one is destroyed.
  engine.Destroy(&second.gameObject());
  EXPECT_EQ(LevelRoot::Current(engine), &first) << "a level being destroyed is no longer current";
  LevelRoot& third = Level("Third");
  EXPECT_EQ(LevelRoot::Current(engine), &third);
  Frame();
  EXPECT_EQ(LevelRoot::Current(engine), &third);
  // A level that is switched off does not count as running either, so the choice falls back to the
  // older one that is still active.
  third.gameObject().SetActive(false);
  EXPECT_EQ(LevelRoot::Current(engine), &first);
  engine.Destroy(&first.gameObject());
  Frame();
  EXPECT_EQ(LevelRoot::Current(engine), nullptr);
}

TEST_F(LevelRootTest, SpawnedObjectsGoIntoTheCallersLevelAtTheirPlaceAndLeaveWithIt) {
  LevelRoot& older = Level("Older");
  auto& gun = engine.CreateObject("Gun", &older.transform());
  LevelRoot& current = Level("Current");
  // Moved far away on purpose: if the spawn position were taken as local to the level, the coin
  // would end up at (103, 4) instead of (3, 4).
  older.transform().SetPosition({100, 0, 0});

  engine::InstantiateResult shot = LevelRoot::Spawn(engine, "templates/Coin.json", {3, 4, 0}, &gun);
  ASSERT_TRUE(shot.ok()) << shot.ErrorText();
  EXPECT_EQ(shot.root->transform().parent(), &older.transform()) << "the gun's own level, not the newest";
  EXPECT_EQ(shot.root->transform().position(), (engine::Vec3{3, 4, 0})) << "placed in the world";

  engine::InstantiateResult drop = LevelRoot::Spawn(engine, "templates/Coin.json", {1, 1, 0});
  ASSERT_TRUE(drop.ok());
  EXPECT_EQ(drop.root->transform().parent(), &current.transform()) << "no caller: the current level";
  auto& loose = engine.CreateObject("Loose");
  EXPECT_EQ(LevelRoot::SpawnParent(engine, &loose), &current.transform()) << "a caller outside any level";

  // A Ref turns false once its object is gone, so it can still be asked after the frame. The raw
  // pointer in shot.root could not.
  const engine::Ref<engine::GameObject> kept(shot.root);
  engine.Destroy(&older.gameObject());
  Frame();
  EXPECT_FALSE(kept) << "the shot went with its level";

  engine.Destroy(&current.gameObject());
  Frame();
  EXPECT_EQ(LevelRoot::SpawnParent(engine), nullptr);
  engine::InstantiateResult free = LevelRoot::Spawn(engine, "templates/Coin.json", {0, 0, 0});
  ASSERT_TRUE(free.ok());
  EXPECT_EQ(free.root->transform().parent(), nullptr) << "no level: a scene root";

  engine::LogCapture quiet;
  engine::InstantiateResult bad = LevelRoot::Spawn(engine, "templates/Nope.json", {0, 0, 0});
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(bad.roots.empty());
}

// Adds a headless audio system with a long and a short silent clip, so that the tests can tell
// which sounds are playing without a device.
class LevelSoundTest : public LevelRootTest {
 protected:
  void SetUp() override {
    LevelRootTest::SetUp();
    // The process id in the name keeps test programs that run at the same time out of each other's
    // clips.
    clips = std::filesystem::temp_directory_path() / ("bq_level_sound_" + std::to_string(::getpid()));
    std::filesystem::create_directories(clips);
    // Five seconds outlast the 0.2 that the test runs, while the short clip of 0.1 has ended by
    // then.
    testsupport::WriteSilentWav(clips / "long.wav", 5.0f);
    testsupport::WriteSilentWav(clips / "short.wav", 0.1f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>(4);  // music + 3 pooled
    // The pointer is taken before ownership moves to the audio system, and is valid just as long
    // as that system lives.
    headless = backend.get();
    audio = std::make_unique<engine::AudioSystem>(engine, std::move(backend));
    audio->SetClipFolder(clips);
  }
  void TearDown() override {
    // The audio system goes first: it was built on the engine that the base class is about to take
    // down, and it uses the clips that are deleted next.
    audio.reset();
    std::filesystem::remove_all(clips);
    LevelRootTest::TearDown();
  }
  std::filesystem::path clips;
  engine::HeadlessAudioBackend* headless = nullptr;
  std::unique_ptr<engine::AudioSystem> audio;
};

// The sounds here have three owners: the source under the level, the level through TieSound, and
// nobody. Destroying the level has to end the first two kinds and spare the third.
TEST_F(LevelSoundTest, OwnedSoundsStopWithTheLevelAndLaterSoundsOnTheirChannelsPlayOn) {
  LevelRoot& level = Level("Level");
  auto& source = engine.CreateObject("Hum", &level.transform()).AddComponent<engine::AudioSource>();
  source.clip = "long";
  source.loop = true;
  source.Play();
  const engine::SoundHandle shot = source.PlayOneShot("short");
  // PlayOneShot gives a channel number, which may be used again later. HandleOf turns it into a
  // handle for this one sound.
  const engine::SoundHandle pooled = audio->HandleOf(audio->PlayOneShot("long"));
  LevelRoot::TieSound(engine, pooled);  // no caller: the current level
  ASSERT_TRUE(audio->IsPlaying(pooled));
  // The count covers the tied sound; what the source started itself is not in it.
  EXPECT_EQ(level.playingSoundCount(), 1u);

  // The short one-shot ends; its channel plays a sound the level does not own.
  engine::HeadlessLoop(engine).RunSeconds(0.2);
  EXPECT_FALSE(audio->IsPlaying(shot));
  const engine::SoundHandle other = audio->HandleOf(audio->PlayOneShot("long"));
  ASSERT_EQ(other.channel, shot.channel) << "the test wants the channel reused";
  EXPECT_FALSE(audio->IsPlaying(shot)) << "a handle names one sound, not its channel";
  ASSERT_TRUE(audio->IsPlaying(pooled) && source.isPlaying());

  // Noted now, because the source can no longer be asked once its level is destroyed.
  const int hum = source.channel();
  engine.Destroy(&level.gameObject());
  Frame();
  EXPECT_FALSE(audio->IsPlaying(pooled));
  EXPECT_FALSE(headless->IsPlaying(hum)) << "the source under the level went with it";
  EXPECT_TRUE(audio->IsPlaying(other)) << "stopping an ended one-shot left the next sound alone";
  ASSERT_EQ(headless->Playing().size(), 1u);
  // Playing gives positions in the list of sounds played, so the channel is read through that
  // list.
  EXPECT_EQ(headless->played()[headless->Playing().front()].channel, other.channel);
}

// The source stands outside any level here, so it is the disabling alone that ends both one-shots,
// although neither has run out.
TEST_F(LevelSoundTest, ADisabledSourceSilencesTheOneShotsItStarted) {
  auto& source = engine.CreateObject("Gun").AddComponent<engine::AudioSource>();
  const engine::SoundHandle a = source.PlayOneShot("long");
  const engine::SoundHandle b = source.PlayOneShot("long");
  ASSERT_TRUE(audio->IsPlaying(a) && audio->IsPlaying(b));
  EXPECT_NE(a, b);
  source.SetEnabled(false);
  EXPECT_FALSE(audio->IsPlaying(a));
  EXPECT_FALSE(audio->IsPlaying(b));
  EXPECT_TRUE(headless->Playing().empty());
}

}  // namespace
