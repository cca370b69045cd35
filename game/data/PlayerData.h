#pragma once
/// Everything the game remembers about the player, saved as one JSON text under the
/// preference key "PlayerData" (see docs/DATA.md for the text). Every change of a stock goes
/// through `AddItem`, which announces it with `EventItemChange`.

#include <optional>
#include <string>
#include <vector>

#include "game/data/ItemStack.h"
#include "game/data/PlayerRecords.h"

namespace engine {
class Engine;
}

namespace game {

class PlayerData {
 public:
  // Saved fields, in the order of the saved text.
  game::ItemID IndexBall = game::ItemID::Ball_0;  ///< the owned ball in use
  std::vector<ItemStack> LstItem{
      {game::ItemID::Ball_0, 1}, {game::ItemID::Coin, 600}, {game::ItemID::Heart, 6}};
  std::vector<ThemeSave> LstTheme{{game::Theme::GrassField, 0}};
  std::string Time_HeartStr = std::string(kNeverText);  ///< start of the running heart interval
  game::DailyRewardSave DailyRewardSave;
  game::SettingSave SettingSave;
  game::SpinSave SpineSave;
  bool HasRate = false;

  void Fields(engine::FieldVisitor& f) {
    f("IndexBall", IndexBall);
    f("LstItem", LstItem);
    f("LstTheme", LstTheme);
    f("Time_HeartStr", Time_HeartStr);
    f("DailyRewardSave", DailyRewardSave);
    f("SettingSave", SettingSave);
    f("SpineSave", SpineSave);
    f("HasRate", HasRate);
  }

  /// The first stock of the item; a missing one is appended as (ID, 0). The reference is
  /// valid until a stock of another new item is appended.
  ItemStack& GetItemStackByID(game::ItemID ID);
  /// Adds the (signed) amount to its stock and dispatches `EventItemChange` with it. A
  /// payment larger than the stock empties it and logs "Note Enough Item". Random
  /// placeholders are ignored (no change, no event).
  void AddItem(const ItemStack& itemAdd);
  void AddItem(const std::vector<ItemStack>& items);
  bool EnoughItem(const ItemStack& itemCheck);
  /// Pays `price` (refused with false, nothing changed, when the stock is short) and then
  /// adds `reward`. Either may be absent.
  bool BuyItem(const std::optional<ItemStack>& reward, const std::optional<ItemStack>& price);
  /// The theme's entry, or null when it has none (the theme is locked).
  ThemeSave* GetThemeSaveByTheme(game::Theme theme);

  /// The tried ball when there is one, else `IndexBall`.
  game::ItemID IndexBallUse() const;
  /// Uses an owned ball (every ball while `Free_Skin` is owned), or tries one that is not
  /// owned; dispatches `ChangeBall`.
  void SetIndexBallUse(game::ItemID v);
  /// The unsaved record that holds the tried ball (set by `DataManager`).
  void SetTurnData(TurnPlayData* turn) { m_turn = turn; }
  /// The engine whose listeners hear of the record's changes (set by `DataManager`; null:
  /// the changes are not announced).
  void SetEvents(engine::Engine* engine) { m_events = engine; }

  /// Brings a record read from text into range; each repair is described in `notes`. A
  /// language out of range becomes `fallbackLanguage`.
  void Repair(std::vector<std::string>& notes, int fallbackLanguage = 0);

 private:
  TurnPlayData* m_turn = nullptr;
  engine::Engine* m_events = nullptr;
};

}  // namespace game
