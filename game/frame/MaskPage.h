#pragma once
/// The full-screen transition mask. Three children: `imageRayCast` (an invisible input
/// blocker), `imageDefaul` (a plain cover: while shown the screen is hidden) and
/// `imageActive` (a `MaskWindow`: a cover with a square window whose size is the object's
/// size delta, in canvas units, and whose centre is the object's position).
///
/// States: open (neither cover shown), closing (the window shrinks, input blocked), closed
/// (`imageDefaul` shown, input blocked), opening (the window grows, input allowed). All
/// timing runs on real time, so a paused game still changes scenes.
///
/// A transition started while another runs kills it: only the newest callback runs.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class MaskPage : public engine::Component {
 public:
  /// Seconds of one mask movement.
  float timeChange = 1.0f;
  engine::Ref<engine::GameObject> imageRayCast;
  engine::Ref<engine::GameObject> imageDefaul;
  engine::Ref<engine::GameObject> imageActive;
  /// The callback of the running transition (may be empty).
  std::function<void()> CallBack;
  /// The running size tween or wait.
  engine::TweenHandle tween;
  /// Where the window is centred: screen pixels, y down.
  engine::Vec3 posTarget{};
  /// Window size at the end of the first closing stage, canvas units.
  engine::Vec2 sizeTarget{};

  /// Window size of a fully open mask, canvas units.
  static constexpr float kOpenSize = 3000.0f;
  /// Window size of a targeted close outside a level, canvas units.
  static constexpr float kTargetSize = 400.0f;
  /// Real seconds the window holds around its target before it closes.
  static constexpr float kHold = 0.5f;

  void Fields(engine::FieldVisitor& f) override;
  /// The mask starts open: blocker and shaped mask shown, plain cover hidden.
  void Awake() override;
  void OnDestroy() override;

  /// Hides the screen, then calls `callBack` (may be empty). With `hasTarget` the window
  /// first closes to `sizeTarget` around `posTarget`, holds, then closes.
  void StartClose(std::function<void()> callBack, bool hasTarget);
  /// Shows the screen again (the window grows to `kOpenSize`), then calls `callBack`.
  /// Does nothing, and drops its callback (keeping a running close's), when the screen is
  /// not hidden.
  void StartOpen(std::function<void()> callBack, bool hasTarget);
  /// Computes `posTarget` and `sizeTarget` (and with a target moves the window there).
  void SetUpTargetLogic(bool hasTarge);

  /// The plain cover is shown: the screen is hidden.
  bool IsClosed() const;
  /// Input is blocked.
  bool IsBlocking() const;
  /// The window's size now (canvas units); zero without a shaped mask.
  engine::Vec2 WindowSize() const;

 private:
  engine::RectTransform* ActiveRect() const;
  engine::Canvas* FindCanvas() const;
  void SetWindowSize(engine::Vec2 size);
  void TweenWindow(engine::Vec2 to, float seconds, std::function<void()> done);
  void Finish();
};

}  // namespace game
