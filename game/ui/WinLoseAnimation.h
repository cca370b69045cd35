#pragma once
/// The result banner of the home page: plays "Start" once on the win or lose figure, then
/// "Loop" for as long as it shows. Each figure must have both clips. The banner's title label
/// (optional) pops in with the ribbon, since a label cannot follow the figure's bones.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class UiFigure;
}  // namespace engine

namespace game {

class WinLoseAnimation : public engine::Component {
 public:
  /// Seconds of "Start" before "Loop" takes over.
  static constexpr float kStartTime = 0.5f;
  /// The title's pop: from this scale to 1, in the time the ribbon takes to grow.
  static constexpr float kTitleFrom = 0.2f;
  static constexpr float kTitleTime = 0.35f;

  engine::Ref<engine::UiFigure> win;
  engine::Ref<engine::UiFigure> lose;
  /// Title labels over the ribbons; may be absent.
  engine::Ref<engine::RectTransform> winTitle;
  engine::Ref<engine::RectTransform> loseTitle;
  /// The pending switch to "Loop".
  engine::TweenHandle tween;
  /// The running title pop.
  engine::TweenHandle titleTween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Plays the win banner (true) or the lose banner (false); a missing figure is skipped.
  void ShowResult(bool result);
};

}  // namespace game
