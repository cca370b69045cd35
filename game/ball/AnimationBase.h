#pragma once
/// Pass-throughs to an animation state machine and the figure it drives (bosses whose
/// clips are chosen by a state machine rather than by name).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/FigureRenderer.h"

namespace game {

class AnimationBase : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  /// The figure on the same object, fetched when created.
  engine::Ref<engine::FigureRenderer> skeleton;

  void Fields(engine::FieldVisitor& f) override { f("_animator", _animator); }
  void Awake() override;

  void SetBool(std::string_view boolName, bool value);
  void SetTrigger(std::string_view triggerName);
  /// False without a state machine.
  bool GetBool(std::string_view boolName) const;
  /// Sets the figure's skin now; an unknown name is logged and the skin kept.
  void LoadSkin(const std::string& skinName);
};

}  // namespace game
