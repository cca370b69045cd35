/*
 * Runs the free-spin cool-down as a loop driven by its own event: Show starts the countdown, its
 * end dispatches GetFreeSpine, and the listener set in OnEnable calls Show again. That call does
 * nothing while the free spin is still available, and starts the next countdown once the record's
 * last spin has moved on.
 */
#include "game/data/CountSpineTime.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DateText.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void CountSpineTime::Awake() {
  Singleton<CountSpineTime>::Awake();
  if (!IsRegistered()) return;
  if (!countDownt) countDownt = GetComponent<CountDownt>();
  if (!countDownt) countDownt = &gameObject().AddComponent<CountDownt>();
}

void CountSpineTime::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &CountSpineTime::OnGetFreeSpine);
}
void CountSpineTime::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &CountSpineTime::OnGetFreeSpine);
}

SpinSave* CountSpineTime::_SpinSave() const {
  DataManager* dm = DataManager::Instance();
  return dm ? &dm->PlayerData().SpineSave : nullptr;
}

void CountSpineTime::Show() {
  SpinSave* spin = _SpinSave();
  const engine::DateTime now = DateText::Now(gameObject().engine());
  if (!spin || !countDownt || spin->HasFreeSpine(now)) return;
  // A last spin in the future means the clock was set back: restart the cool-down now
  // rather than wait for that date.
  if (spin->LastTimeFree() > now) spin->LasTimeSpineFree = DateText::Format(now);
  countDownt->Run(
      spin->LastTimeFree().AddSeconds(SpinSave::SECOND_COUNTDOWN),
      [this](Span s) {
        // timeNeeded is set before the listeners run, so one that reads it sees the value of this
        // tick.
        timeNeeded = s;
        lstUpDateAcion.Call(s);
      },
      [e = &gameObject().engine()] { EventDispatcher::Dispatch(*e, EventStruct::GetFreeSpine{}); });
}

}  // namespace game
