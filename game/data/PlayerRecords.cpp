#include "game/data/PlayerRecords.h"

#include "engine/platform/Device.h"

namespace game {

SettingSave::SettingSave() {
  if (engine::Device::Current().SystemLanguage() == "vi") Language = 1;
}

bool SpinSave::HasFreeSpine() const { return LastTimeFree().AddSeconds(SECOND_COUNTDOWN) <= DateText::Now(); }

bool DailyRewardSave::GetRewardToDay() const {
  const engine::DateTime last = LastTimeDate();
  const engine::DateTime now = DateText::Now();
  return last.DaysUntil(now) > 0;
}

void DailyRewardSave::GetReward(int index) {
  IndexReward = index;
  TimeLastGeTReward = DateText::Format(DateText::Now());
}

}  // namespace game
