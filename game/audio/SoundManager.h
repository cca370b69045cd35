#pragma once
/// Music by tag and sound effects through pooled players (a scene singleton; the boot
/// object carries it, so music and players live across scenes). The record's `OnMusic` and
/// `OnSound` gate everything. Clips are names in the sound system's clip folder ("" none).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioRecycle.h"
#include "game/audio/SoundTheme.h"
#include "game/frame/Singleton.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
 public:
  enum class MusicTag : std::int32_t { Home = 0, PkBoss = 1, Theme = 2 };
  enum class SoundTag : std::int32_t {
    OnClick = 0,
    OnBuy = 1,
    OnClaim = 2,
    OnOpen = 3,
    GetCoin = 4,
    Win = 5,
    Loser = 6
  };

  /// The music source.
  engine::Ref<engine::AudioSource> audioMusic;
  std::string music_Home = "music_Home";
  std::string sound_PkBoss = "sound_PkBoss";
  std::string onClick = "onClick";
  std::string onBuy = "onBuy";
  std::string onClaim = "onClaim";
  std::string onOpen = "onOpen";
  std::string getCoin = "getCoin";
  std::string sound_Win = "sound_Win";
  std::string sound_Loser = "sound_Loser";
  /// The theme table's file under the data folder; read when the manager wakes.
  std::string soundThemeFile = "settings/sound_themes.json";
  SoundThemeData soundThemeData;
  /// Template of one pooled player, and the parent of the players made from it.
  engine::TemplateRef audioSound_Pref;
  engine::Ref<engine::Transform> posAudioSound;
  /// Idle players, oldest first.
  std::deque<engine::Ref<AudioRecycle>> queueSound;
  /// The theme of the map on screen (set by the level controller; none without a map).
  std::optional<game::Theme> levelTheme;

  const std::deque<engine::Ref<AudioRecycle>>& QueueSound() const { return queueSound; }
  /// The theme whose music was last started (null: none).
  const SoundTheme* CurSoundTheme() const { return curSoundTheme; }

  void Fields(engine::FieldVisitor& f) override;
  void Init() override;

  /// Puts the tag's clip on the music source; starts it when music is on.
  void PlayMusic(MusicTag tag);
  /// Starts (when a clip is set) or stops the music source.
  void MusicOnOff(bool On);
  void PlaySound(SoundTag soundType);
  /// Plays `clip` once or looped on a pooled player and returns it; null for no clip, an
  /// unknown clip, or sound off.
  AudioRecycle* PlaySound(const std::string& clip, bool isLoop);
  /// The oldest idle player, else one whose sound was cut from outside, else a new one.
  AudioRecycle* GetAudioRecycle();
  /// The clip of a tag.
  const std::string& ClipOf(SoundTag tag) const;

  /// The record's switches (on without a record).
  static bool OnSound();
  static bool OnMusic();

  // Player plumbing.
  void ReturnToPool(AudioRecycle& player);

 private:
  const SoundTheme* curSoundTheme = nullptr;
  std::vector<engine::Ref<AudioRecycle>> m_players;  // every player made
};

}  // namespace game

template <>
struct engine::EnumNames<game::SoundManager::SoundTag> {
  using T = game::SoundManager::SoundTag;
  static constexpr std::array<std::pair<T, std::string_view>, 7> names{{{T::OnClick, "OnClick"},
                                                                        {T::OnBuy, "OnBuy"},
                                                                        {T::OnClaim, "OnClaim"},
                                                                        {T::OnOpen, "OnOpen"},
                                                                        {T::GetCoin, "GetCoin"},
                                                                        {T::Win, "Win"},
                                                                        {T::Loser, "Loser"}}};
};
template <>
struct engine::EnumNames<game::SoundManager::MusicTag> {
  using T = game::SoundManager::MusicTag;
  static constexpr std::array<std::pair<T, std::string_view>, 3> names{
      {{T::Home, "Home"}, {T::PkBoss, "PkBoss"}, {T::Theme, "Theme"}}};
};
