#pragma once
/// The game's event records. A record's type alone selects its listeners; records are
/// copied by value.

#include <cstdint>

#include "game/data/ItemStack.h"

namespace game {

/// Marker of every event record.
struct IEventParams {};

/// What `EventInGame` reports; the game manager answers it (it names it
/// `GameManager::StatusInGame`).
enum class StatusInGame : std::int32_t { None = 0, GetAttack = 1, WinGame = 2 };

struct EventStruct {
  struct EventInGame : IEventParams {
    StatusInGame status = StatusInGame::None;
    int Amount = 0;
    EventInGame() = default;
    EventInGame(StatusInGame s, int amount) : status(s), Amount(amount) {}
  };
  /// A change of one stock, with the signed amount that was asked for.
  struct EventItemChange : IEventParams {
    game::ItemID ItemID = game::ItemID::None;
    int Change = 0;
    EventItemChange() = default;
    explicit EventItemChange(const ItemStack& s) : ItemID(s.ItemID), Change(s.Amount) {}
  };
  struct ChangeSound : IEventParams {
    bool On = false;
    ChangeSound() = default;
    explicit ChangeSound(bool on) : On(on) {}
  };
  struct EventShakeCamera : IEventParams {};
  struct EventBossDie : IEventParams {};
  struct BossChange : IEventParams {};
  struct ReLife : IEventParams {};
  struct ChangeBall : IEventParams {};
  struct GetRewarDaily : IEventParams {};
  struct GetFreeSpine : IEventParams {};
  struct PlayerLoser : IEventParams {};
};

}  // namespace game
