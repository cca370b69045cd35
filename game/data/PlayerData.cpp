/*
 * Changes the player's stocks, chooses the ball in use and repairs a loaded record. Lookups by
 * item go through `GetItemStackByID`, which creates a missing entry, so even a question such as
 * `EnoughItem` can grow `LstItem`. `BuyItem` checks the stock first and then pays with a negative
 * `AddItem`, so price and reward are announced as separate events. The tried ball lives in the
 * turn record given to `SetTurnData`, outside the saved fields. `Repair` works on the fields
 * directly and announces nothing.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Log.h"
#include "game/data/EventItemChange.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/EventDispatcher.h"

namespace game {

ItemStack& PlayerData::GetItemStackByID(game::ItemID ID) {
  for (ItemStack& s : LstItem)
    if (s.ItemID == ID) return s;
  LstItem.emplace_back(ID, 0);
  return LstItem.back();
}

void PlayerData::AddItem(const ItemStack& itemAdd) {
  if (IsRandomItem(itemAdd.ItemID)) return;
  ItemStack& s = GetItemStackByID(itemAdd.ItemID);
  // Summed in 64 bits so that large amounts can't overflow: a stock of 2147483647 plus 1 is held
  // at 2147483647 by the `min` below.
  const std::int64_t sum = static_cast<std::int64_t>(s.Amount) + itemAdd.Amount;
  // A payment passes only while the sum stays at 0 or more: 5 with -3 leaves 2, while 5 with -8
  // takes the other branch and leaves 0.
  if (itemAdd.Amount >= 0 || sum >= 0) {
    s.Amount = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  } else {
    s.Amount = 0;
    engine::Log::Warning("Note Enough Item");
  }
  // Dispatched after the stock is updated, so listeners read the new amount. The event carries the
  // requested change: paying 8 from a stock of 5 announces -8.
  if (m_events) EventDispatcher::Dispatch(*m_events, EventStruct::EventItemChange(itemAdd));
}

void PlayerData::AddItem(const std::vector<ItemStack>& items) {
  const std::vector<ItemStack> copy = items;  // a listener may change the caller's list
  for (const ItemStack& s : copy) AddItem(s);
}

bool PlayerData::EnoughItem(const ItemStack& itemCheck) {
  return GetItemStackByID(itemCheck.ItemID).Amount >= itemCheck.Amount;
}

bool PlayerData::BuyItem(const std::optional<ItemStack>& reward, const std::optional<ItemStack>& price) {
  if (price) {
    if (!EnoughItem(*price)) {
      engine::Log::Warning("Note Enough Item");
      return false;
    }
    // The price is stored as a positive amount; the factor -1 turns it into a payment.
    AddItem(price->Mutiple(-1));
  }
  if (reward) AddItem(*reward);
  return true;
}

ThemeSave* PlayerData::GetThemeSaveByTheme(game::Theme theme) {
  for (ThemeSave& t : LstTheme)
    if (t.Theme == theme) return &t;
  return nullptr;
}

game::ItemID PlayerData::IndexBallUse() const {
  if (m_turn && m_turn->IdBallIDTry != game::ItemID::None) return m_turn->IdBallIDTry;
  return IndexBall;
}

void PlayerData::SetIndexBallUse(game::ItemID v) {
  // With Free_Skin every ball is the player's to use, so the choice is kept like an owned one
  // (as a try it would be lost at the next start).
  if (GetItemStackByID(v).Amount > 0 || GetItemStackByID(game::ItemID::Free_Skin).Amount > 0) {
    IndexBall = v;
    // Ends a running try; otherwise `IndexBallUse` would go on returning the tried ball instead of
    // the new choice.
    if (m_turn) m_turn->IdBallIDTry = game::ItemID::None;
  } else if (m_turn) {
    m_turn->IdBallIDTry = v;
  }
  if (m_events) EventDispatcher::Dispatch(*m_events, EventStruct::ChangeBall{});
}

void PlayerData::Repair(std::vector<std::string>& notes, int fallbackLanguage) {
  const auto num = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  // The ball must pass both tests: be of the ball kind and be a listed item.
  if (!Extentions::IsBall(IndexBall) || !IsKnownItemID(static_cast<int>(IndexBall))) {
    notes.push_back("IndexBall " + num(IndexBall) + " is not a ball; using Ball_0");
    IndexBall = game::ItemID::Ball_0;
  }
  // Entries that pass are copied to a new list, so their saved order is kept. Two entries of the
  // same item both stay, and lookups then use the first.
  std::vector<ItemStack> items;
  for (ItemStack s : LstItem) {
    const int id = static_cast<int>(s.ItemID);
    if (s.ItemID == game::ItemID::None || !IsKnownItemID(id) || IsRandomItem(s.ItemID)) {
      notes.push_back("LstItem: dropped an entry with item " + num(id));
      continue;
    }
    if (s.Amount < 0) {
      notes.push_back("LstItem: amount " + num(s.Amount) + " of item " + num(id) + " raised to 0");
      s.Amount = 0;
    }
    items.push_back(s);
  }
  LstItem = std::move(items);
  std::vector<ThemeSave> themes;
  for (ThemeSave t : LstTheme) {
    if (!IsKnownTheme(static_cast<int>(t.Theme))) {
      notes.push_back("LstTheme: dropped an entry with theme " + num(t.Theme));
      continue;
    }
    if (t.Level < 0) {
      notes.push_back("LstTheme: level " + num(t.Level) + " raised to 0");
      t.Level = 0;
    }
    themes.push_back(t);
  }
  LstTheme = std::move(themes);
  const auto fixTime = [&](std::string& text, const char* name) {
    engine::DateTime t;
    // The parsed value is dropped; the call only proves that the text can be read.
    if (!DateText::Parse(text, t)) {
      notes.push_back(std::string(name) + ": unreadable date-time \"" + text + "\"; using " +
                      std::string(kNeverText));
      text = std::string(kNeverText);
    }
  };
  fixTime(Time_HeartStr, "Time_HeartStr");
  fixTime(DailyRewardSave.TimeLastGeTReward, "DailyRewardSave.TimeLastGeTReward");
  fixTime(SpineSave.LasTimeSpineFree, "SpineSave.LasTimeSpineFree");
  // Cell 6 is the last of the seven, so the next claim after this repair is cell 0.
  if (DailyRewardSave.IndexReward < 0 || DailyRewardSave.IndexReward > 6) {
    notes.push_back("DailyRewardSave.IndexReward " + num(DailyRewardSave.IndexReward) + " set to 6");
    DailyRewardSave.IndexReward = 6;
  }
  if (SpineSave.amountWheel < 0) {
    notes.push_back("SpineSave.amountWheel " + num(SpineSave.amountWheel) + " raised to 0");
    SpineSave.amountWheel = 0;
  }
  // Valid values are 0 to 8. `fallbackLanguage` is stored as given, so the caller must pass one
  // from that range.
  if (SettingSave.Language < 0 || SettingSave.Language >= kLanguageCount) {
    const int fallback = fallbackLanguage;
    notes.push_back("SettingSave.Language " + num(SettingSave.Language) + " set to " + num(fallback));
    SettingSave.Language = fallback;
  }
  if (SettingSave.ControlSize < 0 || SettingSave.ControlSize >= kControlSizeCount) {
    const int fallback = static_cast<int>(ControlSizes::Medium);
    notes.push_back("SettingSave.ControlSize " + num(SettingSave.ControlSize) + " set to " + num(fallback));
    SettingSave.ControlSize = fallback;
  }
}

}  // namespace game
