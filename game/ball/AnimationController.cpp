/*
 * Plays clips on a figure and calls back when a clip or a flash ends. The callback form of SetAnim
 * and FlashAnim share one tween handle, so starting either kills what the other had pending, as
 * does disabling or destroying the component.
 */
#include "game/ball/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void AnimationController::Fields(engine::FieldVisitor& f) { f("skeleton", skeleton); }

void AnimationController::Awake() {
  if (!skeleton) skeleton = GetComponentInChildren<engine::FigureRenderer>(true);
}

void AnimationController::OnDisable() { Extentions::KillTween(tween); }
void AnimationController::OnDestroy() { Extentions::KillTween(tween); }

void AnimationController::TurnOn(bool On) {
  if (engine::FigureRenderer* fig = skeleton.Get()) fig->gameObject().SetActive(On);
}

// Returns the length of the clip started, or 0 when nothing was started: no name, no figure, or a
// loop whose clip is already current on track 0. Such a loop is left alone so that repeated
// requests do not begin it again.
float AnimationController::SetAnim(int trackIndex, const std::string& animName, bool loop) {
  if (animName.empty()) return 0.0f;
  engine::FigureRenderer* fig = skeleton.Get();
  if (fig == nullptr || fig->skeleton() == nullptr) return 0.0f;
  if (loop) {
    // Always track 0: every caller plays there.
    const engine::TrackEntry* cur = fig->current(0);
    const engine::FigureClip* clip = fig->skeleton()->data().FindClip(animName);
    if (cur != nullptr && clip != nullptr && cur->clip == clip) return 0.0f;
  }
  fig->SetAnimation(trackIndex, animName, loop);
  const engine::TrackEntry* now = fig->current(trackIndex);
  return now != nullptr ? now->duration() : 0.0f;
}

void AnimationController::SetAnim(int trackIndex, const std::string& animName, bool loop,
                                  std::function<void()> callback) {
  if (animName.empty()) return;
  // With no figure, or with the loop already running, this is 0, so the callback is scheduled
  // without delay rather than dropped.
  const float d = SetAnim(trackIndex, animName, loop);
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(
      gameObject().engine(), d,
      [cb = std::move(callback)] {
        if (cb) cb();
      },
      true);
  tween.SetLink(gameObject());
}

void AnimationController::FlashAnim(int /*loop*/, std::function<void()> callback) {
  Extentions::KillTween(tween);
  engine::FigureRenderer* fig = skeleton.Get();
  // The lambdas hold a Ref instead of the raw pointer because the figure may be destroyed while
  // the flash runs.
  engine::Ref<engine::FigureRenderer> figRef = fig;
  auto finish = [figRef, cb = std::move(callback)] {
    // Full opacity is set explicitly, so the end state does not depend on which way the last leg
    // ran.
    if (engine::FigureRenderer* f = figRef.Get()) f->alpha = 1.0f;
    if (cb) cb();
  };
  if (fig == nullptr) {
    // No figure to flash: keep the timing so protection still ends.
    tween =
        engine::Tweens::DelayedCall(gameObject().engine(), kFlashLegSeconds * kFlashLegs, std::move(finish));
  } else {
    tween = engine::Tweens::To<float>(
        gameObject().engine(), [figRef] { return figRef ? figRef->alpha : 1.0f; },
        [figRef](float a) {
          if (figRef) figRef->alpha = a;
        },
        kFlashAlpha, kFlashLegSeconds);
    tween.SetLoops(kFlashLegs, engine::LoopType::Yoyo).OnComplete(std::move(finish));
  }
  tween.SetLink(gameObject());
}

}  // namespace game
