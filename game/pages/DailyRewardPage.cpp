/*
 * Shows the daily rewards as a row of cells and hands out the one that is due. Show builds the
 * cells once, then refreshes them and the claim button from the saved progress; Claim checks that
 * progress again, records the day, gives the items and calls Show to redraw. The home page is
 * hidden while this page is open and is brought back by OnClickClose.
 */
#include "game/pages/DailyRewardPage.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/pages/DailyRewardShow.h"
#include "game/pages/FlightTargets.h"
#include "game/pages/HomeCS.h"
#include "game/pages/RewardPage.h"
#include "game/pages/UIManager.h"
#include "game/ui/PageAnim.h"

namespace game {

void DailyRewardPage::Fields(engine::FieldVisitor& f) {
  f("btn_Close", btn_Close);
  f("btn_Claim", btn_Claim);
  f("btn_ClaimX2", btn_ClaimX2);
  f("lstDailyShow", lstDailyShow);
  f("bgClaim", bgClaim);
  f("posCoin", posCoin);
  f("posHeart", posHeart);
}

void DailyRewardPage::Awake() {
  m_clicks.Bind(btn_Close, [this] { OnClickClose(); });
  m_clicks.Bind(btn_Claim, [this] { Claim(); });
}

// Flying coins and hearts aim at this page's own spots while it is enabled; OnDisable points them
// back at the home page.
void DailyRewardPage::OnEnable() { FlightTargets::Use(posCoin, posHeart); }
void DailyRewardPage::OnDisable() { FlightTargets::UseHome(); }
void DailyRewardPage::OnDestroy() { m_clicks.Clear(); }

DailyRewardSave* DailyRewardPage::dailySave() const {
  DataManager* dm = DataManager::Existing();
  // Points into the live player data, so what Claim records through it changes the save itself.
  return dm ? &dm->PlayerData().DailyRewardSave : nullptr;
}

void DailyRewardPage::Show() {
  UIManager* ui = UIManager::Existing();
  if (HomeCS* home = ui ? ui->Home() : nullptr) home->gameObject().SetActive(false);
  DataManager* dm = DataManager::Existing();
  // Without a data manager IsRender stays false, and the next Show tries again to fill the cells.
  if (!IsRender && dm != nullptr) {
    const std::vector<Pack>& packs = dm->LstPackDaily();
    if (packs.size() > lstDailyShow.size())
      engine::Log::Error("DailyRewardPage: " + std::to_string(packs.size()) + " daily rewards for " +
                         std::to_string(lstDailyShow.size()) + " cells");
    // Stops at the shorter list: 7 packs with 5 cells log the error above and fill the first 5.
    for (std::size_t i = 0; i < packs.size() && i < lstDailyShow.size(); ++i)
      if (DailyRewardShow* cell = lstDailyShow[i].Get()) cell->Init(this, static_cast<int>(i), packs[i]);
    IsRender = true;
  }
  // Cleared before the cells refresh, so a selection from an earlier showing cannot be claimed;
  // Claim refuses while it is null.
  CurDailyShow = nullptr;
  for (const auto& ref : lstDailyShow)
    if (DailyRewardShow* cell = ref.Get()) cell->Show();
  const DailyRewardSave* save = dailySave();
  const bool claimable = save != nullptr && save->GetRewardToDay(DateText::Now(gameObject().engine()));
  // bgClaim is the opposite of the button: on when there is nothing to claim, which includes
  // having no save.
  Extentions::SetActive(bgClaim, !claimable);
  if (engine::Button* b = btn_Claim.Get()) b->interactable = claimable;
  if (engine::Button* b = btn_ClaimX2.Get()) b->gameObject().SetActive(false);
}

void DailyRewardPage::Claim() {
  DailyRewardSave* save = dailySave();
  DailyRewardShow* cell = CurDailyShow.Get();
  // Checked again here: a second press in the same frame, or a page left open over midnight
  // backwards, finds nothing to take.
  if (save == nullptr || cell == nullptr || !save->GetRewardToDay(DateText::Now(gameObject().engine())))
    return;
  // The selected cell must also be the next day in the save, so a stale selection cannot take
  // another day's reward.
  if (cell->Day() != save->GetIndexRewardNext()) return;
  // Recorded before the items are handed over, so the redraw below works from the updated save.
  save->GetReward(cell->Day(), DateText::Now(gameObject().engine()));
  const std::vector<ItemStack> items = cell->Reward().LstReward();
  UIManager* ui = UIManager::Existing();
  if (RewardPage* page = ui ? ui->RewardPage() : nullptr) {
    page->Show(items, false);
  } else if (DataManager* dm = DataManager::Existing()) {
    dm->PlayerData().AddItem(items);  // no reward page: the reward is still the player's
  }
  Show();
  // Sent last, when the save, the items and the cells have been dealt with, so listeners see the
  // finished claim.
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::GetRewarDaily{});
}

void DailyRewardPage::OnClickClose() {
  UIManager* ui = UIManager::Existing();
  HomeCS* home = ui ? ui->Home() : nullptr;
  if (home) home->gameObject().SetActive(true);
  PageAnim::ClosePage(gameObject());
}

}  // namespace game
