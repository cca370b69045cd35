#pragma once
/// The warning a boss level opens with: a full-screen image that fades in and out
/// `timeLoop` times (`timeLoopTurn` seconds a fade, back and forth), then fades away and
/// hides. An odd `timeLoop` ends its loops opaque, an even one transparent. Without a boss
/// it stays hidden.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

class BossWarning : public engine::Component {
 public:
  /// Number of fades.
  int timeLoop = 3;
  /// Seconds per fade.
  float timeLoopTurn = 0.45f;
  /// Played when the warning starts ("" none).
  std::string soundWarning;
  /// The faded image (the object's own, looked up when created).
  engine::Ref<engine::Image> image;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDestroy() override;

  void RunWarning(bool hasBoss);

 private:
  void SetAlpha(float a);
  float Alpha() const;
  void FadeOut();
};

}  // namespace game
