// Music by tag, pooled one-shot and looped players, the sound switches and ambient sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessLoop.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SupportSoundInGame.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/SilentWav.h"

namespace {

namespace fs = std::filesystem;
using game::SoundManager;

using testsupport::WriteSilentWav;

// Runs a real SoundManager on a headless backend that records what was played, so the tests can
// check sounds without a device. The loop moves time on, and clip lengths decide when players come
// back.
class Sound : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    clips = gametest::FreshFolder();
    // The lengths matter to the tests: the 0.1 s click ends well before the 0.5 s win, and the hum
    // is short enough to loop several times.
    for (auto [name, s] : std::vector<std::pair<const char*, float>>{{"onClick", 0.1f},
                                                                     {"sound_Win", 0.5f},
                                                                     {"hum", 1.0f},
                                                                     {"music_Home", 2.0f},
                                                                     {"music_Factory", 2.0f},
                                                                     {"sound_PkBoss", 2.0f},
                                                                     {"amb_a", 0.3f},
                                                                     {"amb_b", 0.3f}})
      WriteSilentWav(clips / (std::string(name) + ".wav"), s);
    Launch();  // engine + DataManager
    auto backend = std::make_unique<engine::HeadlessAudioBackend>(16);
    // Ownership moves into the AudioSystem on the next line, so this plain pointer is taken first
    // and is valid only while audio lives.
    headless = backend.get();
    audio = std::make_unique<engine::AudioSystem>(*engine, std::move(backend));
    audio->SetClipFolder(clips);
    // Construction is deferred so that the theme table is in place before the manager starts. Only
    // Factory gets an entry, which lets the music test use GrassField as a theme without one.
    auto& go = engine->CreateObjectDeferred("Sound", nullptr);
    sm = &go.AddComponent<SoundManager>();
    sm->soundThemeFile.clear();
    sm->soundThemeData.lstSoundTheme = {{game::Theme::Factory, "music_Factory", {"amb_a", "amb_b"}}};
    engine->FinishConstruction(go);
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
  }
  void TearDown() override {
    // The loop refers to the engine, so it goes before it.
    loop.reset();
    // The sound system leaves the engine before the engine goes; the sound manager then
    // finds no sound system and stops nothing.
    audio.reset();
    engine.reset();
    fs::remove_all(clips);
    GameWorld::TearDown();
  }
  // A reference into the live player data, so a test flips a switch by plain assignment.
  game::SettingSave& Settings() { return game::DataManager::Instance()->PlayerData().SettingSave; }
  int Played(const std::string& file) const {
    int n = 0;
    // Each match adds 1. Sounds that have already ended still count, as this is a record of
    // starts.
    for (const auto& r : headless->played()) n += r.file == file;
    return n;
  }

  fs::path clips;
  engine::HeadlessAudioBackend* headless = nullptr;
  std::unique_ptr<engine::AudioSystem> audio;
  SoundManager* sm = nullptr;
  std::unique_ptr<engine::HeadlessLoop> loop;
};

TEST_F(Sound, OneShotPlayersReturnWhenTheirClipEndsAndAreReusedOldestFirst) {
  game::AudioRecycle* win = sm->PlaySound("sound_Win", false);
  game::AudioRecycle* click = sm->PlaySound("onClick", false);
  ASSERT_NE(win, nullptr);
  ASSERT_NE(click, nullptr);
  EXPECT_NE(win, click) << "two at once on an empty pool make two players";
  EXPECT_TRUE(sm->QueueSound().empty());
  loop->RunSeconds(0.2);
  ASSERT_EQ(sm->QueueSound().size(), 1u) << "the 0.1 s click is back, the 0.5 s win is not";
  // 0.6 s have now passed in total, so the 0.5 s win has ended as well.
  loop->RunSeconds(0.4);
  ASSERT_EQ(sm->QueueSound().size(), 2u);
  // The click went back first, so it is handed out first.
  EXPECT_EQ(sm->PlaySound("onClick", false), click);
  // The pool is first in, first out: the win player went back second and now plays the click. That
  // makes three clicks in all, on two players.
  EXPECT_EQ(sm->PlaySound("onClick", false), win);
  EXPECT_EQ(Played("onClick.wav"), 3);
  std::vector<game::AudioRecycle*> all;
  engine->FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 2u) << "the pool grows only to the most sounds at once";
}

TEST_F(Sound, ALoopHoldsItsPlayerUntilStoppedAndAStopTwiceReturnsItOnce) {
  game::AudioRecycle* hum = sm->PlaySound("hum", true);
  ASSERT_NE(hum, nullptr);
  loop->RunSeconds(3.0);
  EXPECT_TRUE(sm->QueueSound().empty()) << "still looping after three lengths";
  EXPECT_TRUE(hum->audioSource->isPlaying());
  game::AudioRecycle* other = sm->PlaySound("onClick", false);
  EXPECT_NE(other, hum) << "not handed out while it loops";
  hum->Stop();
  hum->Stop();  // a caller that stops twice, or stops after the end
  // Long enough for the 0.1 s click to end. Had the second Stop returned the player again, the
  // pool would now hold three entries instead of two.
  loop->RunSeconds(0.2);
  ASSERT_EQ(sm->QueueSound().size(), 2u);
  EXPECT_FALSE(hum->audioSource->isPlaying());
  // The hum was stopped before the click ended, so it is first in the queue.
  EXPECT_EQ(sm->GetAudioRecycle(), hum);
  EXPECT_EQ(sm->GetAudioRecycle(), other);
  EXPECT_TRUE(sm->QueueSound().empty()) << "each player was in the pool once";
}

TEST_F(Sound, NothingPlaysWithSoundOffOrWithoutAClip) {
  Settings().OnSound = false;
  EXPECT_EQ(sm->PlaySound("hum", true), nullptr);
  sm->PlaySound(SoundManager::SoundTag::Win);
  Settings().OnSound = true;
  EXPECT_EQ(sm->PlaySound("", false), nullptr);
  EXPECT_EQ(sm->PlaySound("no_such_clip", true), nullptr);
  // Gives a sound that was wrongly started a chance to show up in the record.
  loop->RunFrames(2);
  EXPECT_TRUE(headless->played().empty());
  EXPECT_TRUE(sm->QueueSound().empty());
  // The same call as above, now with sound on, shows that the switch kept it silent.
  sm->PlaySound(SoundManager::SoundTag::Win);
  EXPECT_EQ(Played("sound_Win.wav"), 1);
}

TEST_F(Sound, MusicFollowsItsTagAndTheMusicSwitch) {
  struct Case {
    SoundManager::MusicTag tag;
    std::optional<game::Theme> map;
    bool musicOn;
    const char* clip;
    bool hasTheme;
  };
  // The rows run in order on one manager, so state carries over: the Factory rows set a theme, the
  // GrassField row clears it, and the PkBoss and Home rows must leave it as they found it.
  const Case cases[] = {
      {SoundManager::MusicTag::Theme, game::Theme::Factory, false, "music_Factory", true},
      {SoundManager::MusicTag::Theme, game::Theme::Factory, true, "music_Factory", true},
      {SoundManager::MusicTag::Theme, game::Theme::GrassField, true, "", false},  // no entry: no music
      {SoundManager::MusicTag::Theme, std::nullopt, true, "", false},
      {SoundManager::MusicTag::PkBoss, game::Theme::Factory, true, "sound_PkBoss", false},
      {SoundManager::MusicTag::Home, std::nullopt, true, "music_Home", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Settings().OnMusic = c.musicOn;
    sm->levelTheme = c.map;
    const bool hadTheme = sm->CurSoundTheme() != nullptr;
    sm->PlayMusic(c.tag);
    EXPECT_EQ(sm->audioMusic->clip, c.clip);
    // The clip is expected even with music off, as in the first row: it is prepared but does not
    // play. An empty name means there is nothing to play.
    const bool playing = c.musicOn && *c.clip != '\0';
    EXPECT_EQ(sm->audioMusic->isPlaying(), playing);
    if (c.tag == SoundManager::MusicTag::Theme)
      EXPECT_EQ(sm->CurSoundTheme() != nullptr, c.hasTheme);
    else
      EXPECT_EQ(sm->CurSoundTheme() != nullptr, hadTheme) << "only the theme tag changes the theme";
  }
  Settings().OnMusic = false;
  sm->levelTheme = game::Theme::Factory;
  sm->PlayMusic(SoundManager::MusicTag::Theme);
  EXPECT_FALSE(sm->audioMusic->isPlaying());
  sm->MusicOnOff(true);
  EXPECT_TRUE(sm->audioMusic->isPlaying()) << "the prepared clip starts later";
  sm->MusicOnOff(false);
  EXPECT_FALSE(sm->audioMusic->isPlaying());
}

TEST_F(Sound, AmbientSoundsStartAfterTwoSecondsThenEveryFiveToTenAndNeverInABossLevel) {
  sm->levelTheme = game::Theme::Factory;
  sm->PlayMusic(SoundManager::MusicTag::Theme);
  auto& go = engine->CreateObject("Ambience");
  auto& boss = go.AddComponent<game::SupportSoundInGame>();
  boss.bossLevel = true;
  boss.PlaySound();
  // 12 s cover the 2 s start delay and one longest gap of 10 s, so an ambient sound would have
  // been heard by now.
  loop->RunSeconds(12.0);
  // Either clip of the theme may be picked, so both are counted together.
  auto ambient = [&] { return Played("amb_a.wav") + Played("amb_b.wav"); };
  EXPECT_EQ(ambient(), 0);

  auto& amb = engine->CreateObject("Ambience 2").AddComponent<game::SupportSoundInGame>();
  amb.PlaySound();
  loop->RunSeconds(1.9);
  EXPECT_EQ(ambient(), 0);
  loop->RunSeconds(0.2);
  EXPECT_EQ(ambient(), 1);
  // The first sound came at about 2 s, so the next is due between 7 s and 12 s. This stops at 6.9
  // s, just before that span, and the following run ends at 12.2 s, just after it.
  loop->RunSeconds(4.8);
  EXPECT_EQ(ambient(), 1) << "the next one waits at least 5 s";
  loop->RunSeconds(5.3);
  EXPECT_EQ(ambient(), 2) << "and at most 10 s";
  amb.gameObject().SetActive(false);
  // Twice the longest gap, so a timer that was still running would have fired.
  loop->RunSeconds(20.0);
  EXPECT_EQ(ambient(), 2) << "cancelled when disabled";
}

}  // namespace
