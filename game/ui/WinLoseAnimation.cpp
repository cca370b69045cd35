#include "game/ui/WinLoseAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiEffects.h"
#include "game/frame/Extentions.h"

namespace game {

namespace {
void Play(engine::UiFigure& figure, const char* clip, bool loop) {
  figure.animationName = clip;
  figure.loop = loop;
  figure.Initialize();
}
}  // namespace

void WinLoseAnimation::Fields(engine::FieldVisitor& f) {
  f("win", win);
  f("lose", lose);
}

void WinLoseAnimation::OnDisable() { Extentions::KillTween(tween); }
void WinLoseAnimation::OnDestroy() { Extentions::KillTween(tween); }

void WinLoseAnimation::ShowResult(bool result) {
  engine::Ref<engine::UiFigure> target = result ? win : lose;
  engine::UiFigure* figure = target.Get();
  if (figure == nullptr) return;
  Play(*figure, "Start", false);
  // A second result before the switch must not turn the first banner to "Loop".
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(kStartTime, [target] {
            if (engine::UiFigure* f = target.Get()) Play(*f, "Loop", true);
          }).SetLink(gameObject());
}

}  // namespace game
