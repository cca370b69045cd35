/*
 * Draws the selected ball and carries out what its buttons ask for. Buying, trying and using all
 * end by setting the ball in use in the player's record and calling `UpdateView`, which works out
 * the buttons again from that record. Trying takes a detour through a rewarded video, whose answer
 * arrives later by callback. Balls priced as spin or daily prizes lead to another page instead of
 * a purchase.
 */
#include "game/pages/SkinBallView.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/frame/Notice.h"
#include "game/pages/HomeCS.h"
#include "game/pages/SkinCell.h"
#include "game/pages/SkinPage.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
// Works byte by byte on its own copy. "Red Ball" becomes "RED BALL", with the space kept, so a
// purchase is logged as "BUY_RED BALL". The lambda takes unsigned char because `toupper` is
// undefined for negative values other than EOF.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

// `skinPage` is not among these fields; the page passes itself in through `Init`.
void SkinBallView::Fields(engine::FieldVisitor& f) {
  f("anim", anim);
  f("objButton", objButton);
  f("btn_Use", btn_Use);
  f("btn_Try", btn_Try);
  f("btn_Buy", btn_Buy);
  f("txt_Price", txt_Price);
  f("txt_Name", txt_Name);
  f("bgButtonBuy", bgButtonBuy);
}

void SkinBallView::Awake() {
  m_clicks.Bind(btn_Use, [this] { UseBall(); });
  m_clicks.Bind(btn_Try, [this] { TryBall(); });
  m_clicks.Bind(btn_Buy, [this] { BuyBall(); });
}

void SkinBallView::OnDestroy() { m_clicks.Clear(); }

void SkinBallView::Show(ItemID ball) {
  idBall = ball;
  UpdateView();
}

// Without a data manager or an entry for `idBall` it returns early and leaves the previous drawing
// in place.
void SkinBallView::UpdateView() {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(idBall) : nullptr;
  if (data == nullptr) return;
  if (engine::UiFigure* fig = anim.Get()) {
    // The figure's skin is named by the ball's number, so a `BallID` of 7 selects skin "7". It is
    // set before `Initialize` so that the figure is set up with it.
    fig->initialSkin = std::to_string(data->BallID);
    fig->Initialize();
  }
  if (engine::Text* t = txt_Name.Get()) t->SetText(data->itemName);
  PlayerData& pd = dm->PlayerData();
  DisplayObjects* buttons = objButton.Get();
  // Tested before ownership, because an owned ball in use would otherwise offer Use again. A ball
  // being tried also lands here, though it may not be owned.
  if (idBall == pd.IndexBallUse()) {
    if (buttons) buttons->Active({2});
  } else if (pd.GetItemStackByID(idBall).Amount > 0 || pd.GetItemStackByID(ItemID::Free_Skin).Amount > 0) {
    // An owned count of 0 with one `Free_Skin` still gets here, so such a ball shows Use and no
    // price.
    if (buttons) buttons->Active({1});
  } else {
    if (buttons) buttons->Active({0});
    engine::Localization& loc = gameObject().engine().Service<engine::Localization>();
    if (engine::Text* t = txt_Price.Get()) t->SetText(data->price.GetTextPrice(loc));
    // Only the background changes when the price is out of reach. `BuyBall` relies on the result
    // of `BuyItem`, not on this drawing.
    if (DisplayObjects* bg = bgButtonBuy.Get())
      bg->Active({pd.EnoughItem(data->price.itemStackPrice) ? 0 : 1});
  }
}

void SkinBallView::BuyBall() {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(idBall) : nullptr;
  if (data == nullptr) return;
  switch (data->price.type) {
    case Price::PriceType::Item:
      // The ball is put in use only after `BuyItem` succeeds; on failure the ball in use stays as
      // it was.
      if (dm->PlayerData().BuyItem(ItemStack{idBall, 1}, data->price.itemStackPrice)) {
        dm->PlayerData().SetIndexBallUse(idBall);
        UpdateView();
        // `UpdateView` covers only the large ball, so the selected grid cell is redrawn separately
        // to update its mark.
        if (SkinPage* page = skinPage.Get())
          if (SkinCell* cell = page->curSkinCellSelect.Get()) cell->Show();
        HandleAnalytics::LogEventWithString(gameObject().engine(), "BUY_" + Upper(data->itemName));
      } else if (TextNotify* n = TextNotify::Existing()) {
        n->ShowNotEnough("Coin");
      }
      break;
    case Price::PriceType::Spin:
      OpenPrizePage("SpinPage");
      break;
    case Price::PriceType::Daily:
      OpenPrizePage("DailyRewardPage");
      break;
    default:
      ShowNotice(gameObject().engine(),
                 gameObject().engine().Service<engine::Localization>().Translate("can't buy"));
      break;
  }
}

void SkinBallView::OpenPrizePage(const char* pageType) {
  UIManager* ui = UIManager::Existing();
  // The target is looked up before the skin page closes, so a missing page leaves the player where
  // they were, with just the notice.
  if (ui == nullptr || ui->GetPageByTypeName(pageType) == nullptr) {
    HomeCS::ComingSoon(gameObject().engine());
    return;
  }
  if (SkinPage* page = skinPage.Get()) page->gameObject().SetActive(false);
  ui->ShowByTypeName(pageType);
}

void SkinBallView::TryBall() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // The callback may run after the selection has changed or this view is gone. The ball is
  // therefore copied now, and the view is held by a `Ref` that is tested again when the answer
  // comes.
  const ItemID ball = idBall;
  engine::Ref<SkinBallView> self(this);
  ads->ShowVideoReward([self, ball](bool ok) {
    if (SkinBallView* view = self.Get()) view->TryAfterVideo(ball, ok);
  });
}

void SkinBallView::TryAfterVideo(ItemID ball, bool result) {
  // The player may have selected another ball while the video played: the one asked for is
  // the one tried.
  if (result) Try(ball);
}

// Takes the ball shown at the time of this call, unlike `TryAfterVideo`, which is given the ball.
void SkinBallView::HanderTryBall(bool result) {
  if (result) Try(idBall);
}

// Puts the ball in use without adding it to the player's items here. `UpdateView` redraws
// `idBall`, which can differ from `ball`: after a video for ball A with B now selected, A is in
// use while B stays on display.
void SkinBallView::Try(ItemID ball) {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(ball) : nullptr;
  if (data == nullptr) return;
  dm->PlayerData().SetIndexBallUse(ball);
  UpdateView();
  HandleAnalytics::LogEventWithString(gameObject().engine(), "TRY_" + Upper(data->itemName));
}

// Ownership is not tested here; `UpdateView` chooses the Use variant only for an owned ball or
// with `Free_Skin`.
void SkinBallView::UseBall() {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  dm->PlayerData().SetIndexBallUse(idBall);
  UpdateView();
}

}  // namespace game
