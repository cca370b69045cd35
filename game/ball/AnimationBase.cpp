/*
 * Forwards parameters to an animator and skin names to a figure, doing nothing when the target is
 * absent. Awake looks both up on its own object.
 */
#include "game/ball/AnimationBase.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace game {

void AnimationBase::Awake() {
  // The figure is looked up unconditionally, replacing any earlier reference, whereas an animator
  // already set through the fields is kept.
  skeleton = GetComponent<engine::FigureRenderer>();
  if (!_animator) _animator = GetComponent<engine::Animator>();
}

void AnimationBase::SetBool(std::string_view boolName, bool value) {
  if (engine::Animator* a = _animator.Get()) a->SetBool(boolName, value);
}

void AnimationBase::SetTrigger(std::string_view triggerName) {
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(triggerName);
}

bool AnimationBase::GetBool(std::string_view boolName) const {
  const engine::Animator* a = _animator.Get();
  return a != nullptr && a->GetBool(boolName);
}

void AnimationBase::LoadSkin(const std::string& skinName) {
  engine::FigureRenderer* fig = skeleton.Get();
  if (fig == nullptr) return;
  fig->initialSkin = skinName;
  if (!fig->SetSkin(skinName))
    engine::Log::Warning("AnimationBase: figure on '" + gameObject().name() + "' has no skin '" + skinName +
                         "'");
}

}  // namespace game
