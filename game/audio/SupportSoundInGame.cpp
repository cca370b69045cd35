/*
 * Keeps a self-renewing chain of delayed calls: PlaySound arms the first, and each Step plays a
 * clip and arms the next. One tween handle holds the pending call, so killing it on disable or
 * destroy ends the chain. PlaySound reads the manager's current theme, so theme music must have
 * been chosen first.
 */
#include "game/audio/SupportSoundInGame.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"

namespace game {

void SupportSoundInGame::OnDisable() { Extentions::KillTween(tween); }
void SupportSoundInGame::OnDestroy() { Extentions::KillTween(tween); }

void SupportSoundInGame::PlaySound() {
  // Killed before the boss check, so a call in a boss level also ends a chain already running.
  Extentions::KillTween(tween);
  if (bossLevel) return;
  SoundManager* sm = SoundManager::Instance();
  soundTheme = sm ? sm->CurSoundTheme() : nullptr;
  if (!soundTheme) return;  // a theme without an entry has no ambience
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), kFirstDelay, [this] { Step(); }, true)
              .SetLink(gameObject());
}

void SupportSoundInGame::Step() {
  engine::Engine& e = gameObject().engine();
  if (SoundManager* sm = SoundManager::Instance(); sm && soundTheme)
    sm->PlaySound(soundTheme->GetRandomSoundTheme(e.random()), false);
  tween = engine::Tweens::DelayedCall(
              gameObject().engine(), e.random().Range(kMinGap, kMaxGap), [this] { Step(); }, true)
              .SetLink(gameObject());
}

}  // namespace game
