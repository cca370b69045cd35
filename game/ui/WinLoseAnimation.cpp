/*
 * Plays a two-stage banner on the figure that matches the result and pops its title in alongside.
 * ShowResult starts the "Start" clip, leaves a delayed call in tween to put the same figure on
 * "Loop", and has titleTween scale the label. Both handles are killed before they are reused, and
 * again on disable and destroy.
 */
#include "game/ui/WinLoseAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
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
  f("winTitle", winTitle);
  f("loseTitle", loseTitle);
}

void WinLoseAnimation::OnDisable() {
  Extentions::KillTween(tween);
  Extentions::KillTween(titleTween);
}
void WinLoseAnimation::OnDestroy() {
  Extentions::KillTween(tween);
  Extentions::KillTween(titleTween);
}

void WinLoseAnimation::ShowResult(bool result) {
  engine::Ref<engine::UiFigure> target = result ? win : lose;
  engine::UiFigure* figure = target.Get();
  // Nothing has been killed yet at this point, so a missing figure also skips the title and leaves
  // the tweens of an earlier result running.
  if (figure == nullptr) return;
  Play(*figure, "Start", false);
  // A second result before the switch must not turn the first banner to "Loop".
  Extentions::KillTween(tween);
  // The lambda keeps the Ref and resolves it again after the delay, so a figure destroyed within
  // that half second is skipped.
  tween = engine::Tweens::DelayedCall(gameObject().engine(), kStartTime, [target] {
            if (engine::UiFigure* f = target.Get()) Play(*f, "Loop", true);
          }).SetLink(gameObject());
  Extentions::KillTween(titleTween);
  if (engine::RectTransform* title = (result ? winTitle : loseTitle).Get()) {
    engine::Transform& t = title->transform();
    // Set before the tween is made, so the pop starts from 0.2 even when an earlier one was cut
    // short partway.
    t.SetLocalScale({kTitleFrom, kTitleFrom, 1.0f});
    titleTween = engine::Tweens::Scale(t, engine::Vec3{1.0f, 1.0f, 1.0f}, kTitleTime)
                     .SetEase(engine::Ease::OutBack)
                     .SetUpdate(true)
                     .SetLink(title->gameObject());
  }
}

}  // namespace game
