/*
 * Keeps a countdown label current from two sources: the heart timer pushes the remaining time into
 * the text, and item-change events decide whether the label's object is shown. Both subscriptions
 * last from OnEnable to OnDisable, while Start fills in the first values without waiting for
 * either source.
 */
#include "game/ui/TextHeartCountDown.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

void TextHeartCountDown::Fields(engine::FieldVisitor& f) {
  f("txtCountDown", txtCountDown);
  f("CountDown", CountDown);
}

void TextHeartCountDown::Awake() {
  if (CountDown.Get() == &gameObject()) {
    // Hiding its own object would switch the countdown off for good.
    engine::Log::Error("TextHeartCountDown on \"" + gameObject().name() +
                       "\": CountDown is its own object; the label is never hidden");
    CountDown.Reset();
  }
}

void TextHeartCountDown::Start() {
  UpdateVisible();
  if (CountHeartTime* timer = CountHeartTime::Existing()) ActionUpdateText(timer->TimeNeeded());
}

void TextHeartCountDown::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &TextHeartCountDown::OnItemChange);
  // The result is kept so that OnDisable removes only a registration that was made; with no timer
  // at this point it stays false.
  if (CountHeartTime* timer = CountHeartTime::Existing())
    m_registered = timer->AddActionUpdate(this, &TextHeartCountDown::ActionUpdateText);
}

void TextHeartCountDown::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &TextHeartCountDown::OnItemChange);
  if (CountHeartTime* timer = CountHeartTime::Existing(); timer && m_registered)
    timer->RemoveActionUpdate(this, &TextHeartCountDown::ActionUpdateText);
  m_registered = false;
}

std::string TextHeartCountDown::Format(CountHeartTime::Span time) {
  const long long s = time.count();
  // Caps the count at the largest 32-bit int before narrowing: 3000000000 seconds becomes
  // 2147483647 and not a wrapped, possibly negative number.
  return Extentions::GetLocaline(s > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(s));
}

void TextHeartCountDown::ActionUpdateText(CountHeartTime::Span time) {
  if (engine::Text* t = txtCountDown.Get()) t->SetText(Format(time));
}

void TextHeartCountDown::UpdateVisible() {
  DataManager* dm = DataManager::Existing();
  // Without player data the object keeps its current visibility.
  if (dm == nullptr) return;
  const int hearts = dm->PlayerData().GetItemStackByID(ItemID::Heart).Amount;
  Extentions::SetActive(CountDown, hearts < CountHeartTime::kMaxHeart);
}

void TextHeartCountDown::OnItemChange(const EventStruct::EventItemChange& e) {
  // Other items cannot change the heart count, so their events are skipped.
  if (e.ItemID == ItemID::Heart) UpdateVisible();
}

}  // namespace game
