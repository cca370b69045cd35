/*
 * Empties a slot of the figure in `Awake`, with one more try in `Start` if that did not succeed;
 * `m_done` carries the result between them.
 */
#include "game/props/TutorialSp.h"

#include "engine/core/GameObject.h"
#include "engine/render/Figure.h"
#include "engine/render/FigureRenderer.h"

namespace game {

void TutorialSp::Awake() {
  if (!anim) anim = GetComponentInChildren<engine::FigureRenderer>(true);
  m_done = HideTarget();
}

void TutorialSp::Start() {
  if (!m_done) m_done = HideTarget();
}

bool TutorialSp::HideTarget() {
  engine::FigureRenderer* r = anim.Get();
  engine::Figure* figure = r ? r->skeleton() : nullptr;
  // False here means the figure is not there yet, which leaves `m_done` open for `Start`.
  if (figure == nullptr) return false;
  const int slot = figure->data().FirstRenderSlot();
  // A figure without a render slot has nothing to hide.
  if (slot < 0) return true;
  return r->ClearSlot(figure->data().slots[static_cast<std::size_t>(slot)].name);
}

}  // namespace game
