#pragma once
/// The boot screen: the ball in use on the screen, a bar that fills by a random step each
/// frame, and the move to `Home` once it is full.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class UiFigure;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
 public:
  /// The progress bar (an image with a fill amount).
  engine::Ref<engine::Image> barPercent;
  /// The ball figure; its skin becomes the ball in use.
  engine::Ref<engine::UiFigure> skeletonGraphic;

  /// Smallest and largest step of the bar per frame, fractions of the bar.
  static constexpr float kStepMin = 0.005f;
  static constexpr float kStepMax = 0.05f;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;

  /// The bar's fill now, 0..1 (0 without a bar).
  float Fill() const;

 private:
  engine::Routine FillBar();
};

}  // namespace game
