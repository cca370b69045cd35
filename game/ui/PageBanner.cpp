/*
 * Counts the pages holding the banner, per engine, and calls the ads manager only when the count
 * leaves or returns to 0. With two holders, closing one leaves 1 and the banner stays.
 */
#include "game/ui/PageBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {
// How many open pages of one engine hold the banner.
struct BannerHolds {
  int count = 0;
};
}  // namespace

int PageBanner::Holders(engine::Engine& engine) { return engine.Service<BannerHolds>().count; }

void PageBanner::OnEnable() {
  // `m_holding` limits each page to one hold, keeping enables and disables paired.
  if (m_holding) return;
  m_holding = true;
  if (gameObject().engine().Service<BannerHolds>().count++ == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->showBanner();
}

void PageBanner::OnDisable() {
  if (!m_holding) return;
  m_holding = false;
  int& count = gameObject().engine().Service<BannerHolds>().count;
  if (count > 0 && --count == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

}  // namespace game
