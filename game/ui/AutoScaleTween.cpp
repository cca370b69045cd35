/*
 * Runs one endless back-and-forth scale tween per enabled component, and kills it on disable and
 * destroy so that it does not outlast its owner.
 */
#include "game/ui/AutoScaleTween.h"

#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void AutoScaleTween::OnEnable() {
  Extentions::KillTween(tween);
  tween = engine::Tweens::Scale(transform(), target, kLeg)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void AutoScaleTween::OnDisable() { Extentions::KillTween(tween); }
void AutoScaleTween::OnDestroy() { Extentions::KillTween(tween); }

}  // namespace game
