/*
 * Restores hearts over time, one for each Interval, until kMaxHeart is reached. The start of the
 * running interval is stored as text in the player record, which lets Start pay for the time away
 * before RunCountDown times the remainder. When the countdown ends, Finish adds a heart;
 * OnItemChange reacts to heart changes by starting an interval or stopping the countdown.
 */
#include "game/data/CountHeartTime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DateText.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void CountHeartTime::Fields(engine::FieldVisitor& f) {
  f("timeCountDown", timeCountDown);
  f("countDownt", countDownt);
}

void CountHeartTime::Awake() {
  Singleton<CountHeartTime>::Awake();
  // An instance the singleton did not register gets no countdown.
  if (!IsRegistered()) return;
  if (!countDownt) countDownt = GetComponent<CountDownt>();
  if (!countDownt) countDownt = &gameObject().AddComponent<CountDownt>();
}

void CountHeartTime::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &CountHeartTime::OnItemChange);
}
void CountHeartTime::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &CountHeartTime::OnItemChange);
}

game::PlayerData* CountHeartTime::Record() const {
  DataManager* dm = DataManager::Instance();
  return dm ? &dm->PlayerData() : nullptr;
}

engine::DateTime CountHeartTime::timeStart() const {
  game::PlayerData* p = Record();
  return p ? DateText::ParseOrNever(p->Time_HeartStr) : engine::DateTime{};
}

int CountHeartTime::amoutHeart() const {
  game::PlayerData* p = Record();
  return p ? p->GetItemStackByID(ItemID::Heart).Amount : 0;
}

void CountHeartTime::Start() {
  game::PlayerData* p = Record();
  if (!p) return;
  if (amoutHeart() >= kMaxHeart) {
    timeNeeded = Span(0);
    return;
  }
  const engine::DateTime now = DateText::Now(gameObject().engine());
  engine::DateTime start = timeStart();
  std::int64_t elapsed = now.ToSeconds() - start.ToSeconds();
  if (elapsed < 0) {
    // The clock was set back: that time counts as none and the interval restarts now.
    start = now;
    elapsed = 0;
    p->Time_HeartStr = DateText::Format(now);
  }
  // Only whole intervals pay, and the stored start advances by just those. If Interval() were 600,
  // 1500 s away would give n = 2, move the start by 1200 and leave 300 s already counted.
  const std::int64_t n = elapsed / Interval();
  if (n > 0) {
    p->Time_HeartStr = DateText::Format(start.AddSeconds(n * Interval()));
    // Capped at the missing hearts: with 3 missing, n = 10 adds 3. The minimum is taken in 64
    // bits, before the cast, so a very long absence cannot overflow int.
    const int add = static_cast<int>(std::min<std::int64_t>(n, kMaxHeart - amoutHeart()));
    m_catchingUp = true;  // these hearts do not restart the interval
    p->AddItem(ItemStack(ItemID::Heart, add));
    m_catchingUp = false;
  }
  if (amoutHeart() <= kMaxHeart - 1) RunCountDown();
}

void CountHeartTime::RunCountDown() {
  game::PlayerData* p = Record();
  if (!p || !countDownt) return;
  const engine::DateTime now = DateText::Now(gameObject().engine());
  if (timeStart() > now) p->Time_HeartStr = DateText::Format(now);  // clock set back
  // The target counts from the stored start, not from now, so a partly elapsed interval is kept.
  countDownt->Run(
      timeStart().AddSeconds(Interval()), [this](Span s) { Tick(s); }, [this] { Finish(); });
}

void CountHeartTime::Tick(Span span) {
  timeNeeded = span;
  dicActionUpdate.Call(span);
}

void CountHeartTime::Finish() {
  timeNeeded = Span(0);
  // The count is read again because hearts may have come from elsewhere during the interval.
  if (game::PlayerData* p = Record(); p && amoutHeart() <= kMaxHeart - 1)
    p->AddItem(ItemStack(ItemID::Heart, 1));
}

void CountHeartTime::OnItemChange(const EventStruct::EventItemChange& e) {
  if (e.ItemID != ItemID::Heart || e.Change == 0 || m_catchingUp) return;
  game::PlayerData* p = Record();
  if (!p) return;
  if (amoutHeart() < kMaxHeart) {
    // Losing a further heart leaves the running interval alone; only the first loss from full
    // starts a new one.
    if (countDownt && countDownt->Runing()) return;
    p->Time_HeartStr = DateText::Format(DateText::Now(gameObject().engine()));
    RunCountDown();
  } else {
    timeNeeded = Span(0);
    // Stopped without the finish callback, which is the one that adds a heart.
    if (countDownt) countDownt->Stop(false);
  }
}

}  // namespace game
