#pragma once
/// The game's event records. A record's type alone selects its listeners; records are
/// copied by value. `EventStruct` is a namespace so that a record about a higher folder's
/// types lives in that folder (`EventItemChange` in game/data/EventItemChange.h).

#include <cstdint>

namespace game {

/// Marker of every event record.
struct IEventParams {};

/// What `EventInGame` reports; the game manager answers it (it names it
/// `GameManager::StatusInGame`).
enum class StatusInGame : std::int32_t { None = 0, GetAttack = 1, WinGame = 2 };

namespace EventStruct {
struct EventInGame : IEventParams {
  StatusInGame status = StatusInGame::None;
  int Amount = 0;
  EventInGame() = default;
  EventInGame(StatusInGame s, int amount) : status(s), Amount(amount) {}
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
}  // namespace EventStruct

}  // namespace game
