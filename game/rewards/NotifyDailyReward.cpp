/*
 * Keeps a badge in step with whether the daily reward can be claimed at the current time. It
 * listens for the claim event while enabled, and `Refresh` works the state out afresh from the
 * player data on each call.
 */
#include "game/rewards/NotifyDailyReward.h"

#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

namespace {
const char* B(bool v) { return v ? "True" : "False"; }
}  // namespace

bool NotifyDailyReward::Refresh() {
  DataManager* dm = DataManager::Existing();
  // Without a data manager the save is not read and the badge is hidden.
  const bool waiting =
      dm != nullptr && dm->PlayerData().DailyRewardSave.GetRewardToDay(DateText::Now(gameObject().engine()));
  Extentions::SetActive(display, waiting);
  return waiting;
}

void NotifyDailyReward::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &NotifyDailyReward::OnRewardDaily);
  engine::Log::Error("OnEnable: NotifyDailyReward");
  // The `Refresh` inside the log call is what redraws the badge on enabling; dropping this line
  // would drop the redraw. `Start` works the same way.
  engine::Log::Error(B(Refresh()));
}

void NotifyDailyReward::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &NotifyDailyReward::OnRewardDaily);
  engine::Log::Error("OnDisable: NotifyDailyReward");
}

void NotifyDailyReward::Start() { engine::Log::Error(std::string("TIME: ") + B(Refresh())); }

}  // namespace game
