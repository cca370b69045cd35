/*
 * Runs the shop as a page that takes the home page's place. Showing it hides home, ties packs to
 * views if that is still to be done, then redraws the bound views. While it is enabled, item
 * flights aim at its own counters and the ad banner is requested; disabling it undoes both.
 */
#include "game/pages/ShopCS.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "game/pages/FlightTargets.h"
#include "game/pages/HomeCS.h"
#include "game/pages/PackView.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/PageAnim.h"

namespace game {

void ShopCS::Fields(engine::FieldVisitor& f) {
  f("lstPackView", lstPackView);
  f("btn_Close", btn_Close);
  f("posCoin", posCoin);
  f("posHeart", posHeart);
}

void ShopCS::Awake() {
  m_clicks.Bind(btn_Close, [this] { OnClickClose(); });
  IsRender = false;
}

// Must stay paired with `OnDisable`, which hands the flights back to the home counters.
void ShopCS::OnEnable() {
  FlightTargets::Use(posCoin, posHeart);
  if (AdsManager* ads = AdsManager::Instance()) ads->showBanner();
}

void ShopCS::OnDisable() {
  FlightTargets::UseHome();
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void ShopCS::OnDestroy() { m_clicks.Clear(); }

void ShopCS::Show() {
  UIManager* ui = UIManager::Existing();
  if (HomeCS* home = ui ? ui->Home() : nullptr) home->gameObject().SetActive(false);
  DataManager* dm = DataManager::Existing();
  if (!IsRender && dm != nullptr) {
    const std::vector<Pack>& packs = dm->LstPackShop();
    if (packs.size() > lstPackView.size())
      engine::Log::Error("ShopCS: " + std::to_string(packs.size()) + " shop packs for " +
                         std::to_string(lstPackView.size()) + " views; the rest are not offered");
    // Packs and views pair by index. With 5 packs and 3 views, the first 3 packs are bound; with 2
    // packs and 4 views, views 2 and 3 are switched off below.
    for (std::size_t i = 0; i < packs.size() && i < lstPackView.size(); ++i)
      if (PackView* view = lstPackView[i].Get()) view->Init(packs[i], this);
    // Views without a pack would offer nothing.
    for (std::size_t i = packs.size(); i < lstPackView.size(); ++i)
      if (PackView* view = lstPackView[i].Get()) view->gameObject().SetActive(false);
    // Set only once a data manager was there, so a showing without one leaves the binding to a
    // later showing.
    IsRender = true;
  }
  for (const auto& ref : lstPackView)
    if (PackView* view = ref.Get(); view && view->Bound()) view->Show();
}

void ShopCS::OnClickClose() {
  UIManager* ui = UIManager::Existing();
  if (HomeCS* home = ui ? ui->Home() : nullptr) home->gameObject().SetActive(true);
  PageAnim::ClosePage(gameObject());
}

}  // namespace game
