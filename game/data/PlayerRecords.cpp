/*
 * Picks the start language and works out when a free spin or daily reward is due, with the current
 * time supplied by the caller.
 */
#include "game/data/PlayerRecords.h"

namespace game {

int SettingSave::StartLanguage(std::string_view systemLanguage) { return systemLanguage == "vi" ? 1 : 0; }

bool SpinSave::HasFreeSpine(const engine::DateTime& now) const {
  // A spin at 12:00:00 makes the next one free from 12:15:00 on, that second included.
  return LastTimeFree().AddSeconds(SECOND_COUNTDOWN) <= now;
}

bool DailyRewardSave::GetRewardToDay(const engine::DateTime& now) const {
  const engine::DateTime last = LastTimeDate();
  return last.DaysUntil(now) > 0;
}

void DailyRewardSave::GetReward(int index, const engine::DateTime& now) {
  IndexReward = index;
  TimeLastGeTReward = DateText::Format(now);
}

}  // namespace game
