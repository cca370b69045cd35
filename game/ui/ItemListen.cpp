/*
 * Keeps a label in step with the player's amount of one item. `Start` sets the icon and the first
 * text; from then on item events and re-enabling lead to `UpdateText`, which reads the amounts
 * afresh from the player data. The listener lives from `OnEnable` to `OnDisable`, the plus
 * button's subscription from `Awake` to `OnDestroy`.
 */
#include "game/ui/ItemListen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/ui/EventOpenPage.h"

namespace game {

void ItemListen::Fields(engine::FieldVisitor& f) {
  f("txt_Amount", txt_Amount);
  f("icon", icon);
  f("IdItem", IdItem);
  f("btn_Plus", btn_Plus);
  f("textAfter", textAfter);
}

void ItemListen::Awake() {
  if (engine::Button* plus = btn_Plus.Get()) {
    // Remembers the button actually subscribed to, so `OnDestroy` unsubscribes from that one even
    // if `btn_Plus` has changed.
    m_plus.Reset(plus);
    m_click = plus->onClick.Subscribe([this] { OpenShop(); });
  }
}

void ItemListen::OpenShop() {
  // Only the home scene's page system answers; elsewhere the plus does nothing.
  RequestPage(gameObject().engine(), PageRequest::Shop);
}

void ItemListen::Start() {
  if (const ItemData* data = Extentions::GetItemDataByItemID(IdItem))
    Extentions::SetSprite(icon.Get(), data->Icon());
  // Until this is set, `OnEnable` leaves the label alone.
  m_started = true;
  UpdateText();
}

void ItemListen::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &ItemListen::OnItemChange);
  // Changes made while it was hidden show at once when it comes back.
  if (m_started) UpdateText();
}

void ItemListen::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &ItemListen::OnItemChange);
}

void ItemListen::OnDestroy() {
  if (engine::Button* plus = m_plus.Get()) plus->onClick.Unsubscribe(m_click);
  m_plus.Reset();
}

void ItemListen::OnItemChange(const EventStruct::EventItemChange& e) {
  // `Free_Heart` changes how hearts read without changing their amount, so it has to refresh too.
  if (e.ItemID == ItemID::Free_Heart || e.ItemID == IdItem) UpdateText();
}

std::string ItemListen::TextFor(int amount, bool unlimited) const {
  // With `textAfter` "/6", 5 hearts read "5/6"; unlimited hearts drop both number and suffix.
  if (IdItem == ItemID::Heart && unlimited) return kInfinity;
  return std::to_string(amount) + textAfter;
}

void ItemListen::UpdateText() {
  engine::Text* t = txt_Amount.Get();
  DataManager* dm = DataManager::Existing();
  if (t == nullptr || dm == nullptr) return;
  PlayerData& pd = dm->PlayerData();
  const bool unlimited = pd.GetItemStackByID(ItemID::Free_Heart).Amount > 0;
  t->SetText(TextFor(pd.GetItemStackByID(IdItem).Amount, unlimited));
}

}  // namespace game
