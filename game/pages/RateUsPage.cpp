/*
 * Awake hands this page to each star; a pressed star reports to OnSelect, which relights the whole
 * row. The kept choice only decides which answer sending gives. Sending does not hide the page:
 * OnClose does that and passes control on.
 */
#include "game/pages/RateUsPage.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/data/DataManager.h"
#include "game/frame/Notice.h"
#include "game/pages/RateUsStar.h"

namespace game {

void RateUsPage::Fields(engine::FieldVisitor& f) {
  f("lstRateUsStart", lstRateUsStart);
  f("btn_Rateus", btn_Rateus);
  f("btn_Close", btn_Close);
}

void RateUsPage::Awake() {
  m_clicks.Bind(btn_Rateus, [this] { ActionRateUs(); });
  m_clicks.Bind(btn_Close, [this] { OnClose(); });
  for (const auto& s : lstRateUsStart)
    if (RateUsStar* star = s.Get()) {
      star->Init(this);
      star->TurnOn(false);
    }
}

void RateUsPage::OnDestroy() { m_clicks.Clear(); }

void RateUsPage::OnSelect(RateUsStar* star) {
  curRateStar = star;
  // No star gives -1, below the first index, so the row goes dark; index 2 lights 0, 1 and 2.
  const int chosen = star ? star->Index() : -1;
  for (const auto& s : lstRateUsStart)
    if (RateUsStar* st = s.Get()) st->TurnOn(st->Index() <= chosen);
}

void RateUsPage::ActionRateUs() {
  const RateUsStar* star = curRateStar.Get();
  // Sending with no star chosen takes the thanks branch.
  if (star && star->Index() == kTopStar)
    engine::Log::Info("Link to app");
  else
    ShowNotice(gameObject().engine(),
               gameObject().engine().Service<engine::Localization>().Translate("thanks for your support"));
  if (DataManager* dm = DataManager::Existing()) dm->PlayerData().HasRate = true;
}

void RateUsPage::OnClose() {
  // Hidden before the callback runs, so whatever opens next finds this page already closed.
  gameObject().SetActive(false);
  // Once: a second close (a double tap) must not open the next pop-up twice.
  if (std::function<void()> next = std::exchange(callback, nullptr)) next();
}

}  // namespace game
