/*
 * Chooses music clips for one shared source and hands sound effects to pooled players. A sound
 * request passes the sound switch and a clip check, takes a player from GetAudioRecycle and starts
 * it; the player later rejoins the end of the queue through ReturnToPool. The queue holds idle
 * players, while m_players also remembers the busy ones, so a player that has fallen silent
 * without returning can still be found. Theme music depends on the table Init loads and on
 * levelTheme being set beforehand.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"

namespace game {

void SoundManager::Fields(engine::FieldVisitor& f) {
  f("audioMusic", audioMusic);
  f("music_Home", music_Home);
  f("sound_PkBoss", sound_PkBoss);
  f("onClick", onClick);
  f("onBuy", onBuy);
  f("onClaim", onClaim);
  f("onOpen", onOpen);
  f("getCoin", getCoin);
  f("sound_Win", sound_Win);
  f("sound_Loser", sound_Loser);
  f("soundThemeFile", soundThemeFile);
  f("soundThemeData", soundThemeData);
  f("audioSound_Pref", audioSound_Pref);
  f("posAudioSound", posAudioSound);
}

void SoundManager::Init() {
  if (!soundThemeFile.empty()) {
    std::string error;
    if (!SoundThemeData::LoadFile(soundThemeFile, soundThemeData, &error))
      engine::Log::Error("SoundManager: " + error + "; the themes have no music");
  }
  // A source assigned through the fields keeps its own settings; only one made here is marked as
  // music and looped.
  if (!audioMusic) {
    audioMusic = &gameObject().AddComponent<engine::AudioSource>();
    audioMusic->music = true;
    audioMusic->loop = true;
  }
}

bool SoundManager::OnSound() {
  DataManager* dm = DataManager::Existing();
  return !dm || dm->PlayerData().SettingSave.OnSound;
}

bool SoundManager::OnMusic() {
  DataManager* dm = DataManager::Existing();
  return !dm || dm->PlayerData().SettingSave.OnMusic;
}

void SoundManager::PlayMusic(MusicTag tag) {
  std::string clip;
  switch (tag) {
    case MusicTag::Theme:
      // A theme without an entry (or no map) has no music: the source is emptied, not
      // left playing the previous clip.
      curSoundTheme = levelTheme ? soundThemeData.GetMusicTheme(*levelTheme) : nullptr;
      if (curSoundTheme) clip = curSoundTheme->Music();
      break;
    case MusicTag::PkBoss:
      clip = sound_PkBoss;
      break;
    default:
      clip = music_Home;
      break;
  }
  engine::AudioSource* src = audioMusic.Get();
  if (!src) return;
  src->Stop();
  // The clip is stored even with music off, so that MusicOnOff(true) can start it later.
  src->clip = clip;
  if (OnMusic() && !clip.empty()) src->Play();
}

void SoundManager::MusicOnOff(bool On) {
  engine::AudioSource* src = audioMusic.Get();
  if (!src) return;
  if (On && !src->clip.empty())
    src->Play();
  else
    src->Stop();
}

const std::string& SoundManager::ClipOf(SoundTag tag) const {
  switch (tag) {
    case SoundTag::OnClick:
      return onClick;
    case SoundTag::OnBuy:
      return onBuy;
    case SoundTag::OnClaim:
      return onClaim;
    case SoundTag::OnOpen:
      return onOpen;
    case SoundTag::GetCoin:
      return getCoin;
    case SoundTag::Win:
      return sound_Win;
    case SoundTag::Loser:
      return sound_Loser;
  }
  // Returned by reference, so the empty fallback has to outlive the call; PlaySound treats it as
  // no clip.
  static const std::string none;
  return none;
}

void SoundManager::PlaySound(SoundTag soundType) { PlaySound(ClipOf(soundType), false); }

AudioRecycle* SoundManager::PlaySound(const std::string& clip, bool isLoop) {
  if (clip.empty() || !OnSound()) return nullptr;
  engine::AudioSystem* audio = gameObject().engine().GetSystem<engine::AudioSystem>();
  // An unknown clip would hold a player busy for nothing (and a looped one for ever).
  if (!audio || !audio->Clip(clip).valid()) return nullptr;
  AudioRecycle* player = GetAudioRecycle();
  if (!player) return nullptr;
  player->Play(clip, isLoop);
  return player;
}

// Tries the idle queue, then a made player that is flagged busy but silent, then a new one from
// the template or from code. The caller has to start the player at once: m_inPool is already
// false, and a player without a valid sound returns itself at its next Update.
AudioRecycle* SoundManager::GetAudioRecycle() {
  while (!queueSound.empty()) {
    AudioRecycle* p = queueSound.front().Get();
    queueSound.pop_front();
    // A queued player may have been destroyed meanwhile; it is dropped and the next one tried.
    // With three entries whose first is gone, the second is returned and one stays queued.
    if (p && !p->IsDestroyRequested()) {
      p->m_inPool = false;
      return p;
    }
  }
  // A player whose sound was cut this frame (its level went) has not gone back yet: take it
  // rather than grow the pool.
  std::erase_if(m_players, [](const engine::Ref<AudioRecycle>& p) { return !p || p->IsDestroyRequested(); });
  for (const engine::Ref<AudioRecycle>& ref : m_players) {
    AudioRecycle* p = ref.Get();
    if (p->InPool() || p->sound().valid()) continue;
    // Its pending return would otherwise queue a player that has just been handed out.
    Extentions::KillTween(p->tween);
    p->m_inPool = false;
    return p;
  }
  engine::Transform* parent = posAudioSound ? posAudioSound.Get() : &transform();
  AudioRecycle* made = nullptr;
  if (!audioSound_Pref.empty()) {
    engine::InstantiateResult r =
        engine::Templates::Instantiate(gameObject().engine(), audioSound_Pref, parent);
    if (r.ok()) made = r.root->GetComponent<AudioRecycle>();
    if (r.ok() && !made) {
      engine::Log::Error("SoundManager: " + audioSound_Pref.path +
                         " has no AudioRecycle; using a plain player");
      gameObject().engine().Destroy(r.root);
    }
  }
  if (!made) {
    engine::GameObject& go = gameObject().engine().CreateObject("AudioRecycle", parent);
    made = &go.AddComponent<AudioRecycle>();
  }
  // The player needs the manager before its first Return, or it would not reach the queue.
  made->Init(this);
  m_players.emplace_back(made);
  return made;
}

void SoundManager::ReturnToPool(AudioRecycle& player) { queueSound.emplace_back(&player); }

}  // namespace game
