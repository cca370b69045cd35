#pragma once
/// How a page opens and closes: its panel pops up from `fromScale` to full size (OutBack, on
/// real time, so it also plays over the paused level) with the open sound, and the close
/// sound plays when the page is closed (not when its scene goes).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class PagePopIn : public engine::Component {
 public:
  /// What pops; empty: this object.
  engine::Ref<engine::Transform> panel;
  /// Scale the panel starts from.
  float fromScale = 0.6f;
  /// Seconds of the pop, real time.
  float time = 0.3f;
  std::string openClip = "page_open";
  std::string closeClip = "page_close";
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game
