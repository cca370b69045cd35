#pragma once
/// The tutorial figure (the pointing hand): when made, it empties the figure's first render
/// slot, the ghost of the control it points at, which only the art uses for placing it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/FigureRenderer.h"

namespace game {

class TutorialSp : public engine::Component {
 public:
  engine::Ref<engine::FigureRenderer> anim;

  void Fields(engine::FieldVisitor& f) override { f("anim", anim); }
  void Awake() override;
  void Start() override;

 private:
  /// True once the slot is empty (a figure not loaded yet is tried again on the first frame).
  bool HideTarget();
  bool m_done = false;
};

}  // namespace game
