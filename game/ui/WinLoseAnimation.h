#pragma once
/// The result banner of the home page: plays "Start" once on the win or lose figure, then
/// "Loop" for as long as it shows. Each figure must have both clips.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class UiFigure;
}

namespace game {

class WinLoseAnimation : public engine::Component {
 public:
  /// Seconds of "Start" before "Loop" takes over.
  static constexpr float kStartTime = 0.5f;

  engine::Ref<engine::UiFigure> win;
  engine::Ref<engine::UiFigure> lose;
  /// The pending switch to "Loop".
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Plays the win banner (true) or the lose banner (false); a missing figure is skipped.
  void ShowResult(bool result);
};

}  // namespace game
