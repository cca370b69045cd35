#pragma once
/// Names of preference keys. Only `PlayerData` is in use: its name is the key of the saved
/// player record.

#include <cstdint>
#include <string_view>

namespace game {

enum class KeyString : std::int32_t {
  Gold = 0,
  Heart = 1,
  CurrentUnlockLevel = 2,
  CurrentPlayingLevel = 3,
  BallSelected = 4,
  BallSkinUnlock = 5,
  BallSelect = 6,
  TimeFullRestoreHeart = 7,
  ClosedTime = 8,
  PlayerData = 100,
};

/// The key's name ("PlayerData"); "" for a value outside the list.
constexpr std::string_view KeyName(KeyString k) {
  switch (k) {
    case KeyString::Gold:
      return "Gold";
    case KeyString::Heart:
      return "Heart";
    case KeyString::CurrentUnlockLevel:
      return "CurrentUnlockLevel";
    case KeyString::CurrentPlayingLevel:
      return "CurrentPlayingLevel";
    case KeyString::BallSelected:
      return "BallSelected";
    case KeyString::BallSkinUnlock:
      return "BallSkinUnlock";
    case KeyString::BallSelect:
      return "BallSelect";
    case KeyString::TimeFullRestoreHeart:
      return "TimeFullRestoreHeart";
    case KeyString::ClosedTime:
      return "ClosedTime";
    case KeyString::PlayerData:
      return "PlayerData";
  }
  return "";
}

}  // namespace game
