#pragma once
/// One pack of the shop: its name, description, icon and price, and the buy button. A pack is
/// settled through its price: an `Item` price pays coins, an `ADS` price a rewarded video;
/// either way its rewards then go to the reward page (no doubling). A pack holding lasting
/// items (`Remove_ADS`, `Free_Skin`, `Free_Heart`) is disabled once the player owns all of
/// them, and from the video's success until they are claimed.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/EventItemChange.h"
#include "game/data/Pack.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopCS;

class PackView : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> txt_Name;
  engine::Ref<engine::Text> txt_Descript;
  engine::Ref<engine::Text> txt_Price;
  engine::Ref<engine::Button> btn_Buy;
  /// The video mark, shown for an `ADS` price.
  engine::Ref<engine::GameObject> obj_ADS;
  /// May be absent: shown over the buy button while it is disabled.
  engine::Ref<engine::GameObject> bg_btn_disable;
  engine::Ref<ShopCS> shopCS;
  Pack model;

  const Pack& Model() const { return model; }

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(const Pack& pack, ShopCS* shop);
  /// Redraws texts, icon, price and the button.
  void Show();
  /// Enables the button unless every lasting item in the pack is owned (or being handed out).
  void SetBtnActive();
  void Buy();
  void BuyComplate();
  void BuyFail() {}
  /// Whether the pack can be taken for a record that owns what `owned` says.
  static bool Enabled(const Pack& pack, bool (*owned)(ItemID));
  bool Bound() const { return m_bound; }

 private:
  void OnItemChange(const EventStruct::EventItemChange& e);
  bool HasLasting() const;
  ButtonClicks m_clicks;
  bool m_bound = false;
  bool m_videoAsked = false;
  /// The video paid for this pack; its lasting items are on their way to the record.
  bool m_handingOut = false;
};

}  // namespace game
