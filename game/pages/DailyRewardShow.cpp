/*
 * Draws one calendar cell from the daily-reward record. Init stores the owner, the 0-based day and
 * the pack, and writes the texts that do not change with the claim state. Show then reads the
 * record, lets LookOf decide the look and has ShowStatus switch the frames. Init has to come
 * first, because Show compares the stored day and reports to the stored page.
 */
#include "game/pages/DailyRewardShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/DailyRewardPage.h"

namespace game {

void DailyRewardShow::Fields(engine::FieldVisitor& f) {
  f("txtBanner", txtBanner);
  f("Icon", Icon);
  f("txtDescriptiton", txtDescriptiton);
  f("border", border);
  f("dark_border", dark_border);
  f("claim", claim);
  f("page", page);
  f("day", day);
}

DailyRewardSave* DailyRewardShow::dailySave() const {
  DataManager* dm = DataManager::Existing();
  return dm ? &dm->PlayerData().DailyRewardSave : nullptr;
}

void DailyRewardShow::Init(DailyRewardPage* owner, int dayIndex, const Pack& pack) {
  page = owner;
  day = dayIndex;
  reward = pack;
  Extentions::SetText(txtBanner.Get(),
                      gameObject().engine().Service<engine::Localization>().Translate("day") + " " +
                          std::to_string(dayIndex + 1));
  Extentions::SetSprite(Icon.Get(), pack.Icon());
  Extentions::SetText(txtDescriptiton.Get(), pack.Description());
}

// With a claim open, the current cell is the one after `index`, wrapping from 6 to 0: index 2
// makes cells 0 to 2 claimed, 3 today and the rest future, while index 6 makes cell 0 today.
// Without a claim, the current cell is `index` itself, drawn as claimed.
DailyRewardShow::Status DailyRewardShow::LookOf(int d, bool claimable, int index, bool& current) {
  current = false;
  if (claimable) {
    const int n = index + 1 > 6 ? 0 : index + 1;
    if (d < n) return Claimed;
    if (d == n) {
      current = true;
      return Today;
    }
    return Future;
  }
  if (d < index) return Claimed;
  if (d == index) {
    current = true;
    return Claimed;
  }
  return Future;
}

void DailyRewardShow::Show() {
  const DailyRewardSave* save = dailySave();
  if (save == nullptr) return;
  bool current = false;
  const Status look =
      LookOf(day, save->GetRewardToDay(DateText::Now(gameObject().engine())), save->IndexReward, current);
  // A cell that is not current leaves the page's reference untouched.
  if (current)
    if (DailyRewardPage* p = page.Get()) p->CurDailyShow = this;
  ShowStatus(look);
}

void DailyRewardShow::ShowStatus(int status) {
  switch (status) {
    case Claimed:
      Extentions::SetActive(border, false);
      Extentions::SetActive(dark_border, true);
      Extentions::SetActive(claim, true);
      break;
    case Today:
      Extentions::SetActive(border, true);
      Extentions::SetActive(dark_border, false);
      Extentions::SetActive(claim, false);
      break;
    case Future:
      Extentions::SetActive(border, false);
      Extentions::SetActive(claim, false);
      break;
    default:
      // Leaves before m_status is stored, so LastStatus keeps the last look drawn.
      return;
  }
  m_status = status;
}

}  // namespace game
