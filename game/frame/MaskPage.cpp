/*
 * Runs the screen transitions as a chain of tweens on the window size. StartClose and StartOpen
 * each compute the target, store the callback, kill the running tween and start a new one; the
 * last completion swaps the covers and calls Finish. One handle, `tween`, holds whichever stage is
 * current, so killing it stops the rest of the chain. The active flag of `imageDefaul` is the only
 * record of being closed, and both entry points branch on it.
 */
#include "game/frame/MaskPage.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Extentions.h"
#include "game/frame/IMaskTarget.h"
#include "game/frame/SceneGame.h"

namespace game {

void MaskPage::Fields(engine::FieldVisitor& f) {
  f("timeChange", timeChange);
  f("imageRayCast", imageRayCast);
  f("imageDefaul", imageDefaul);
  f("imageActive", imageActive);
}

void MaskPage::Awake() {
  Extentions::SetActive(imageRayCast, true);
  Extentions::SetActive(imageActive, true);
  Extentions::SetActive(imageDefaul, false);
}

// The tween's lambdas capture `this`, so a playing one must not outlive the component.
void MaskPage::OnDestroy() { Extentions::KillTween(tween); }

bool MaskPage::IsClosed() const { return imageDefaul && imageDefaul->activeSelf(); }
bool MaskPage::IsBlocking() const { return imageRayCast && imageRayCast->activeSelf(); }

engine::RectTransform* MaskPage::ActiveRect() const {
  return imageActive ? imageActive->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Canvas* MaskPage::FindCanvas() const { return gameObject().GetComponentInParent<engine::Canvas>(); }

engine::Vec2 MaskPage::WindowSize() const {
  const engine::RectTransform* rt = ActiveRect();
  return rt ? rt->sizeDelta : engine::Vec2{};
}

void MaskPage::SetWindowSize(engine::Vec2 size) {
  if (engine::RectTransform* rt = ActiveRect()) rt->sizeDelta = size;
}

void MaskPage::SetUpTargetLogic(bool hasTarge) {
  engine::Camera* cam = engine::Camera::main(gameObject().engine());
  engine::Canvas* canvas = FindCanvas();
  const bool inGame =
      SceneGame::Existing() && SceneGame::Existing()->CurScene() == SceneGame::TypeScene::InGame;
  // Remains the world origin when MaskTarget finds no ball, and the window then centres on that
  // point.
  engine::Vec2 world{0.0f, 0.0f};
  // In a level the window closes around the ball; the level controller knows where it is.
  if (hasTarge && inGame)
    if (const IMaskTarget* target = gameObject().engine().FindObjectOfType<IMaskTarget>())
      target->MaskTarget(world);
  engine::Vec2 screen;
  if (cam)
    screen = cam->WorldToScreen(world);
  else if (canvas)
    screen = {canvas->screenWidth() * 0.5f, canvas->screenHeight() * 0.5f};
  posTarget = {screen.x, screen.y, 0.0f};
  // Without a target the first closing stage already shrinks to nothing, and the window stays
  // where it was.
  if (!hasTarge) {
    sizeTarget = {0.0f, 0.0f};
    return;
  }
  if (engine::RectTransform* rt = ActiveRect(); rt && canvas)
    rt->SetCanvasPosition(canvas->ScreenToCanvas(screen));
  // A fifth of the screen's height in a level; the canvas is always 1080 units high.
  const float side = inGame ? (canvas ? canvas->size().y : 1080.0f) / 5.0f : kTargetSize;
  sizeTarget = {side, side};
}

void MaskPage::TweenWindow(engine::Vec2 to, float seconds, std::function<void()> done) {
  // The getter supplies the starting size, so a transition that interrupts another continues from
  // the size reached instead of jumping.
  tween = engine::Tweens::To<engine::Vec2>(
              gameObject().engine(), [this] { return WindowSize(); },
              [this](engine::Vec2 v) { SetWindowSize(v); }, to, seconds)
              .SetEase(engine::Ease::Linear)
              .SetUpdate(true)
              .SetLink(gameObject())
              .OnComplete(std::move(done));
}

void MaskPage::Finish() {
  // Taken out first: the callback may start the next transition.
  std::function<void()> cb = std::move(CallBack);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
  // the call so that a callback stored by a new transition is not wiped.
  CallBack = nullptr;
  if (cb) cb();
}

void MaskPage::StartClose(std::function<void()> callBack, bool hasTarget) {
  Extentions::SetActive(imageRayCast, true);
  SetUpTargetLogic(hasTarget);
  CallBack = std::move(callBack);
  // Already hidden: nothing is animated, and the callback runs before StartClose returns.
  if (IsClosed()) {
    Extentions::KillTween(tween);
    Extentions::SetActive(imageDefaul, true);
    Extentions::SetActive(imageActive, false);
    Finish();
    return;
  }
  Extentions::SetActive(imageActive, true);
  transform().SetAsLastSibling();
  // Must precede TweenWindow, which overwrites the handle; the old tween could then no longer be
  // stopped through it.
  Extentions::KillTween(tween);
  // Three stages follow one another, each started by the completion of the last. With `timeChange`
  // at 1 they take 1 s to shrink, 0.5 s to hold and 0.5 s to shut, 2 s in all.
  TweenWindow(sizeTarget, timeChange, [this] {
    tween = engine::Tweens::DelayedCall(
                gameObject().engine(), kHold,
                [this] {
                  TweenWindow({0.0f, 0.0f}, timeChange * 0.5f, [this] {
                    // IsClosed turns true here, ahead of Finish, so a callback that calls
                    // StartOpen finds the screen closed and really opens it.
                    Extentions::SetActive(imageDefaul, true);
                    Extentions::SetActive(imageActive, false);
                    Finish();
                  });
                },
                true)
                .SetLink(gameObject());
  });
}

void MaskPage::StartOpen(std::function<void()> callBack, bool hasTarget) {
  Extentions::SetActive(imageRayCast, false);
  SetUpTargetLogic(hasTarget);
  // An open that does nothing leaves a running close's callback alone: storing its own
  // (often empty) one would lose the scene load that the close was about to start.
  if (!IsClosed()) return;
  CallBack = std::move(callBack);
  Extentions::SetActive(imageActive, true);
  Extentions::SetActive(imageDefaul, false);
  transform().SetAsLastSibling();
  Extentions::KillTween(tween);
  // Opening is a single stage with no hold; the shaped cover is removed only once the window has
  // reached full size.
  TweenWindow({kOpenSize, kOpenSize}, timeChange, [this] {
    Extentions::SetActive(imageActive, false);
    Finish();
  });
}

}  // namespace game
