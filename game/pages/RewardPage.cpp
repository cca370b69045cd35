/*
 * Hands out rewards one showing at a time. Begin fills the page, or queues the request while
 * `m_busy` is up; a lone ball goes to its own pop-up, another lone entry is drawn directly, and
 * other counts pass through the Opening routine. ShowButton then offers the claim, Claim or
 * ClaimAds pays, and Finish closes the page or begins the next queued showing. `m_serial` grows at
 * each Begin and Finish, so a callback can tell that its showing is over.
 */
#include "game/pages/RewardPage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"
#include "game/objects/CollectItemController.h"
#include "game/pages/RewardBall.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/ItemEffect.h"
#include "game/ui/ItemStackShow.h"
#include "game/ui/PageAnim.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->gameObject().SetActive(on);
}
}  // namespace

void RewardPage::Fields(engine::FieldVisitor& f) {
  f("objDisplayStyle", objDisplayStyle);
  f("showOneItem", showOneItem);
  f("lstItemEffect", lstItemEffect);
  f("btn_NoThanks", btn_NoThanks);
  f("btn_ClaimAds", btn_ClaimAds);
  f("btn_Claim", btn_Claim);
  f("borderCountDown", borderCountDown);
  f("time_RenderReward", time_RenderReward);
  f("btnStyle", btnStyle);
  f("gridlayout", gridlayout);
}

void RewardPage::Awake() {
  m_clicks.Bind(btn_NoThanks, [this] { Claim(); });
  m_clicks.Bind(btn_Claim, [this] { Claim(); });
  m_clicks.Bind(btn_ClaimAds, [this] { ClaimAds(); });
}

void RewardPage::OnDestroy() {
  Extentions::KillTween(tween);
  m_clicks.Clear();
}

RewardBall* RewardPage::rewardBall() const {
  UIManager* ui = UIManager::Existing();
  return ui ? ui->RewardBall() : nullptr;
}

void RewardPage::Show(const std::vector<ItemStack>& items, bool allowX2) {
  Begin(Showing{true, items, {}, allowX2});
}

void RewardPage::Show(const std::vector<Pack>& packs, bool allowX2) {
  Begin(Showing{false, {}, packs, allowX2});
}

int RewardPage::EntryCount() const { return static_cast<int>(IsLstItem ? lstItem.size() : lstPack.size()); }

// `k` must lie between 0 and EntryCount() - 1, as the vectors are indexed unchecked.
ItemStack RewardPage::EntryItem(int k) const {
  if (IsLstItem) return lstItem[static_cast<std::size_t>(k)];
  const Pack& p = lstPack[static_cast<std::size_t>(k)];
  return p.lstReward.empty() ? ItemStack{} : p.lstReward.front();
}

void RewardPage::Begin(Showing s) {
  if (m_busy) {
    // The rewards on screen are not claimed yet: these wait their turn.
    m_queue.push_back(std::move(s));
    return;
  }
  m_busy = true;
  m_videoAsked = false;
  ++m_serial;
  // `m_routine` is valid only while `m_opening` is up, so a finished routine is not stopped by a
  // stale id.
  if (m_opening) StopRoutine(m_routine);
  m_opening = false;
  transform().SetAsLastSibling();
  IsLstItem = s.items;
  lstItem = std::move(s.lstItem);
  lstPack = std::move(s.lstPack);
  canx2 = s.canx2;
  IsKeepStop = false;
  gameObject().SetActive(true);
  SetActive(btn_ClaimAds, false);
  SetActive(btn_NoThanks, false);
  // The claim buttons come with `ShowButton`, so nothing is claimed half-opened.
  if (DisplayObjects* style = btnStyle.Get()) style->ActiveAll(false);
  // A countdown left over from an earlier showing would go on emptying the border and bring up
  // `btn_NoThanks` too early.
  Extentions::KillTween(tween);
  if (engine::Image* border = borderCountDown.Get()) border->fillAmount = 1.0f;

  const int count = EntryCount();
  // One flag for each entry rather than each slot, because ClaimList also walks the entries that
  // have no slot.
  m_paidByPopup.assign(static_cast<std::size_t>(count), false);
  if (count == 1) {
    const ItemStack only = EntryItem(0);
    // Without the pop-up in the scene a ball falls through, is drawn like another item and is paid
    // by Claim.
    if (Extentions::IsBall(only.ItemID) && rewardBall() != nullptr) {
      // A single ball has only its own pop-up; this page stays closed.
      gameObject().SetActive(false);
      engine::Ref<RewardPage> self(this);
      // The pop-up grants the ball itself, so its callback goes straight to Finish; passing
      // through GetReward would pay twice. `m_busy` stays up meanwhile, so further rewards queue
      // behind the ball.
      rewardBall()->Show(only, [self] {
        if (RewardPage* page = self.Get()) page->Finish();
      });
      return;
    }
    if (DisplayObjects* d = objDisplayStyle.Get()) d->Active({0});
    if (ItemStackShow* one = showOneItem.Get()) {
      if (IsLstItem)
        one->Show(lstItem.front());
      else
        one->Show(lstPack.front());
    }
    ShowButton();
    return;
  }
  if (DisplayObjects* d = objDisplayStyle.Get()) d->Active({1});
  const int slots = static_cast<int>(lstItemEffect.size());
  if (count > slots)
    engine::Log::Error("RewardPage: " + std::to_string(count) + " rewards for " + std::to_string(slots) +
                       " slots; the rest are granted without being shown");
  // Walks all the slots, not just the used ones, to switch off those left on by a larger showing.
  // With 3 rewards and 5 slots, 0 to 2 go on, and 3 and 4 go off.
  for (int k = 0; k < slots; ++k) {
    ItemEffect* slot = lstItemEffect[static_cast<std::size_t>(k)].Get();
    if (slot == nullptr) continue;
    slot->gameObject().SetActive(k < count);
    slot->SetupBeforActive();
  }
  AutoSize(count);
  // Lay the grid out now, so the slots open at their new size.
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>())
    if (canvas->screenWidth() > 0) canvas->Layout(canvas->screenWidth(), canvas->screenHeight());
  // Raised before the start because a routine with nothing to wait for, as with a count of 0, can
  // end inside StartRoutine and lower it. Raised afterwards, it would stay up and block both
  // claims.
  m_opening = true;
  const engine::RoutineId id = StartRoutine(Opening(std::min(count, slots)));
  // A routine that has already ended leaves no id behind.
  if (m_opening) m_routine = id;
}

void RewardPage::ShowSlot(int k) {
  ItemEffect* slot = lstItemEffect[static_cast<std::size_t>(k)].Get();
  if (slot == nullptr) return;
  slot->gameObject().SetActive(true);
  if (IsLstItem)
    slot->Show(lstItem[static_cast<std::size_t>(k)]);
  else
    slot->Show(lstPack[static_cast<std::size_t>(k)]);
}

// Reveals the slots in order, pausing after each. A ball stops the row until its pop-up is
// claimed, and the claim buttons come only after the last pause.
engine::Routine RewardPage::Opening(int count) {
  for (int k = 0; k < count; ++k) {
    ShowSlot(k);
    const ItemStack entry = EntryItem(k);
    RewardBall* popup = rewardBall();
    if (Extentions::IsBall(entry.ItemID) && popup != nullptr) {
      // Raised before the pop-up opens, so that a callback from it can lower it; the wait below
      // ends on that.
      IsKeepStop = true;
      const unsigned serial = m_serial;
      engine::Ref<RewardPage> self(this);
      // Marks the ball as paid so that ClaimList leaves it out. The serial test keeps an answer
      // from an earlier showing from marking entry `k` of the present one.
      popup->Show(entry, [self, serial, k] {
        RewardPage* page = self.Get();
        if (page == nullptr || page->m_serial != serial) return;
        page->m_paidByPopup[static_cast<std::size_t>(k)] = true;
        page->IsKeepStop = false;
      });
      co_await engine::WaitUntil([this] { return !IsKeepStop; });
    }
    co_await engine::WaitForSeconds(time_RenderReward);
  }
  // Lowered before the buttons appear, since Claim and ClaimAds refuse while it is up.
  m_opening = false;
  ShowButton();
}

// Two or three rewards get large cells, with a left padding to suit: two in a row end at 140 + 220
// + 60 + 220 = 640, three at 15 + 3 * 220 + 2 * 45 = 765. Other counts get the small cells.
void RewardPage::AutoSize(int amount) {
  engine::GridLayoutGroup* grid = gridlayout.Get();
  if (grid == nullptr) return;
  switch (amount) {
    case 2:
      grid->paddingLeft = 140;
      grid->cellSize = {220, 220};
      grid->spacing = {60, 60};
      break;
    case 3:
      grid->paddingLeft = 15;
      grid->cellSize = {220, 220};
      grid->spacing = {45, 60};
      break;
    default:
      grid->paddingLeft = 0;
      grid->cellSize = {120, 120};
      grid->spacing = {45, 60};
      break;
  }
}

// `btn_NoThanks` is held back while the border empties from 1 to 0 over kBorderSeconds. Without a
// border image there is nothing to wait for, so it appears at once.
void RewardPage::ShowButton() {
  if (DisplayObjects* style = btnStyle.Get()) style->Active({canx2 ? 0 : 1});
  SetActive(btn_ClaimAds, true);
  Extentions::KillTween(tween);
  engine::Image* border = borderCountDown.Get();
  if (border == nullptr) {
    SetActive(btn_NoThanks, true);
    return;
  }
  border->fillAmount = 1.0f;
  engine::Ref<engine::Image> ref(border);
  engine::Ref<RewardPage> self(this);
  // The tween holds Refs instead of raw pointers: a border destroyed midway reads as 0 and takes
  // no more writes.
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ref] { return ref ? ref->fillAmount : 0.0f; },
              [ref](float v) {
                if (engine::Image* b = ref.Get()) b->fillAmount = v;
              },
              0.0f, kBorderSeconds)
              .SetLink(gameObject())
              .OnComplete([self] {
                if (RewardPage* page = self.Get()) SetActive(page->btn_NoThanks, true);
              });
}

// Lists what is still owed, including entries beyond the last slot. Of three entries where the
// second is a ball already paid by its pop-up, two remain.
std::vector<ItemStack> RewardPage::ClaimList() const {
  std::vector<ItemStack> list;
  const int count = EntryCount();
  for (int k = 0; k < count; ++k) {
    if (m_paidByPopup[static_cast<std::size_t>(k)]) continue;
    const ItemStack entry = EntryItem(k);
    if (entry.ItemID == ItemID::None) continue;  // a pack without rewards
    list.push_back(entry);
  }
  return list;
}

void RewardPage::Claim() {
  if (!m_busy || m_opening) return;  // a second press, or the opening still running
  // Paid before Finish, which may begin the next queued showing and so replace the lists that
  // ClaimList reads.
  GetReward(ClaimList());
  Finish();
}

void RewardPage::ClaimAds() {
  if (!m_busy || m_opening || m_videoAsked) return;
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // Blocks a second request while the video is pending; a failed video lowers it, so the player
  // may try again. The plain Claim does not test it and stays usable meanwhile.
  m_videoAsked = true;
  const unsigned serial = m_serial;
  engine::Ref<RewardPage> self(this);
  ads->ShowVideoReward([self, serial](bool ok) {
    RewardPage* page = self.Get();
    // A late answer (the page was claimed meanwhile) or a second one pays nothing.
    if (page == nullptr || page->m_serial != serial || !page->m_busy) return;
    page->m_videoAsked = false;
    if (!ok) return;
    // Balls already paid by their pop-up are not in ClaimList, so the factor of 2 does not reach
    // them.
    page->GetReward(Extentions::GetMutiItemStack(page->ClaimList(), 2));
    page->Finish();
  });
}

void RewardPage::GetReward(const std::vector<ItemStack>& list) {
  // Empty when the pop-ups have paid everything; then there is no sound either.
  if (list.empty()) return;
  // The record is credited before the flight is looked up, so a scene without a
  // CollectItemController still pays.
  if (DataManager* dm = DataManager::Existing()) dm->PlayerData().AddItem(list);
  if (SoundManager* s = SoundManager::Existing()) s->PlaySound(SoundManager::SoundTag::OnClaim);
  CollectItemController* flight = CollectItemController::Existing();
  if (flight == nullptr) return;
  const int count = EntryCount();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ItemStack& s = list[i];
    if (s.ItemID != ItemID::Coin && s.ItemID != ItemID::Heart) continue;  // only these have counters
    // The page's own position serves as the start when no matching display is found.
    engine::Vec3 from = transform().position();
    if (count == 1) {
      if (ItemStackShow* one = showOneItem.Get()) from = one->transform().position();
    } else if (i < lstItemEffect.size()) {
      if (ItemEffect* slot = lstItemEffect[i].Get()) from = slot->transform().position();
    }
    flight->GetColectionUI(s, from, {});
  }
}

void RewardPage::Finish() {
  Extentions::KillTween(tween);
  // Must drop before Begin below, which would otherwise put the showing back in the queue.
  m_busy = false;
  m_videoAsked = false;
  ++m_serial;
  if (m_queue.empty()) {
    PageAnim::ClosePage(gameObject());
    return;
  }
  // Taken out of the queue before Begin, so a showing that finishes within that call finds the
  // queue already advanced.
  Showing next = std::move(m_queue.front());
  m_queue.pop_front();
  Begin(std::move(next));
}

}  // namespace game
