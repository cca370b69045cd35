#pragma once
/// A counter of one item (coins or hearts): the item's icon and its amount followed by
/// `textAfter`. Hearts show the infinity sprite while the player owns `Free_Heart`. It keeps
/// itself up to date from `EventItemChange`; an optional plus button opens the shop.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/data/EventItemChange.h"
#include "game/data/ItemID.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemListen : public engine::Component {
 public:
  static constexpr const char* kInfinity = "<sprite=\"infinity\" name=\"infinity\">";

  engine::Ref<engine::Text> txt_Amount;
  engine::Ref<engine::Image> icon;
  game::ItemID IdItem = game::ItemID::Coin;
  /// May be absent.
  engine::Ref<engine::Button> btn_Plus;
  /// Appended straight after the amount (" x", "/6" ...).
  std::string textAfter;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateText();
  /// What the label shows for an amount (the infinity sprite when `unlimited`).
  std::string TextFor(int amount, bool unlimited) const;

 private:
  void OnItemChange(const EventStruct::EventItemChange& e);
  void OpenShop();
  engine::Ref<engine::Button> m_plus;
  engine::SubscriptionId m_click = 0;
  bool m_started = false;
};

}  // namespace game
