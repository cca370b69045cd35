/*
 * Shows one shop pack and carries its purchase from the button to the reward. Init stores the pack
 * and Show draws it; a press goes to Buy, which branches on the price type, and both paying
 * branches end in BuyComplate. Item events, heard only while the component is enabled, recompute
 * the button.
 */
#include "game/pages/PackView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/frame/Notice.h"
#include "game/pages/RewardPage.h"
#include "game/pages/ShopCS.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
// Ids 21, 22 and 23 pass; 20 and 24 do not. The test rests on the numeric order of ItemID, so
// renumbering that enum changes which packs can be disabled.
bool Lasting(ItemID id) {
  const int v = static_cast<int>(id);
  return v > 20 && v <= 23;
}
// Without a data manager nothing counts as owned, which leaves packs enabled.
bool OwnedNow(ItemID id) {
  DataManager* dm = DataManager::Existing();
  return dm != nullptr && dm->PlayerData().GetItemStackByID(id).Amount > 0;
}
}  // namespace

void PackView::Fields(engine::FieldVisitor& f) {
  f("icon", icon);
  f("txt_Name", txt_Name);
  f("txt_Descript", txt_Descript);
  f("txt_Price", txt_Price);
  f("btn_Buy", btn_Buy);
  f("obj_ADS", obj_ADS);
  f("bg_btn_disable", bg_btn_disable);
  f("shopCS", shopCS);
}

void PackView::Awake() {
  m_clicks.Bind(btn_Buy, [this] { Buy(); });
}
void PackView::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &PackView::OnItemChange);
}
void PackView::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &PackView::OnItemChange);
}
void PackView::OnDestroy() { m_clicks.Clear(); }

void PackView::Init(const Pack& pack, ShopCS* shop) {
  model = pack;
  shopCS = shop;
  m_bound = true;
}

void PackView::Show() {
  engine::Localization& loc = gameObject().engine().Service<engine::Localization>();
  // An empty name or description leaves the label's present text alone.
  if (!model.namePack.empty()) Extentions::SetText(txt_Name.Get(), loc.Translate(model.namePack));
  Extentions::SetSprite(icon.Get(), model.Icon());
  if (!model.description.empty()) Extentions::SetText(txt_Descript.Get(), loc.Translate(model.description));
  Extentions::SetActive(obj_ADS, model.price.type == Price::PriceType::ADS);
  Extentions::SetText(txt_Price.Get(), model.price.GetTextPrice(loc));
  SetBtnActive();
}

// One lasting item not yet owned is enough, and a pack without lasting items is always enabled.
// With ids 21 and 22 in the pack, owning only 21 returns true at 22; owning both leaves `any` true
// and returns false.
bool PackView::Enabled(const Pack& pack, bool (*owned)(ItemID)) {
  bool any = false;
  for (const ItemStack& s : pack.lstReward) {
    if (!Lasting(s.ItemID)) continue;
    any = true;
    if (!owned(s.ItemID)) return true;
  }
  return !any;
}

bool PackView::HasLasting() const {
  for (const ItemStack& s : model.lstReward)
    if (Lasting(s.ItemID)) return true;
  return false;
}

void PackView::SetBtnActive() {
  const bool enabled = !m_handingOut && Enabled(model, &OwnedNow);
  if (engine::Button* b = btn_Buy.Get()) b->interactable = enabled;
  Extentions::SetActive(bg_btn_disable, !enabled);
}

void PackView::OnItemChange(const EventStruct::EventItemChange& e) {
  // Other items cannot change what Enabled returns, so they need no redraw.
  if (!Lasting(e.ItemID)) return;
  // The claim of this pack's lasting items has arrived.
  if (m_handingOut) m_handingOut = false;
  SetBtnActive();
}

void PackView::Buy() {
  // Buy is public, so it repeats the button's test instead of relying on `interactable`.
  if (!m_bound || m_handingOut || m_videoAsked || !Enabled(model, &OwnedNow)) return;
  switch (model.price.type) {
    case Price::PriceType::ADS: {
      AdsManager* ads = AdsManager::Instance();
      if (ads == nullptr) return;
      // Raised before the request, so an answer given from inside ShowVideoReward is still
      // accepted.
      m_videoAsked = true;
      engine::Ref<PackView> self(this);
      ads->ShowVideoReward([self](bool ok) {
        PackView* view = self.Get();
        if (view == nullptr || !view->m_videoAsked) return;  // a second answer pays nothing
        view->m_videoAsked = false;
        if (!ok) return view->BuyFail();
        if (view->HasLasting()) {
          // Raised before BuyComplate, so an item event sent during that call can clear it; raised
          // afterwards, it would stay up and keep the button disabled.
          view->m_handingOut = true;
          view->SetBtnActive();
        }
        view->BuyComplate();
      });
      break;
    }
    case Price::PriceType::Item:
      model.price.Buy([this] { BuyComplate(); },
                      [] {
                        if (TextNotify* n = TextNotify::Existing()) n->ShowNotEnough("Coin");
                      });
      break;
    default:
      ShowNotice(gameObject().engine(),
                 gameObject().engine().Service<engine::Localization>().Translate("can't buy"));
      break;
  }
}

void PackView::BuyComplate() {
  UIManager* ui = UIManager::Existing();
  // The page credits the record at its claim. Adding the items here as well would pay twice, hence
  // the else.
  if (RewardPage* page = ui ? ui->RewardPage() : nullptr) {
    page->Show(model.lstReward, false);
  } else if (DataManager* dm = DataManager::Existing()) {
    dm->PlayerData().AddItem(model.lstReward);
  }
}

}  // namespace game
