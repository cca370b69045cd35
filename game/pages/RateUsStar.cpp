/*
 * Passes a press on its button to the page given by Init and lights up only when told through
 * TurnOn, since the page decides for the whole row. Before Init a press does nothing.
 */
#include "game/pages/RateUsStar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/Extentions.h"
#include "game/pages/RateUsPage.h"

namespace game {

void RateUsStar::Fields(engine::FieldVisitor& f) {
  f("index", index);
  f("btn_Select", btn_Select);
  f("bg_Active", bg_Active);
}

void RateUsStar::Awake() {
  m_clicks.Bind(btn_Select, [this] { OnSelect(); });
}

void RateUsStar::OnDestroy() { m_clicks.Clear(); }

void RateUsStar::OnSelect() {
  if (RateUsPage* page = ratePage.Get()) page->OnSelect(this);
}

void RateUsStar::TurnOn(bool active) { Extentions::SetActive(bg_Active, active); }

}  // namespace game
