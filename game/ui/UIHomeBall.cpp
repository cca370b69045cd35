/*
 * Lets the player browse the ball catalogue and act on the ball shown. The shared state is
 * curItemBall, the ball on display, which may differ from the one in use held by the player data.
 * Browsing changes only the former; buying, trying and using write it to the player data and then
 * call Show(), which reads it back and redraws. A ChangeBall event redraws the same way.
 */
#include "game/ui/UIHomeBall.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Notice.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/EventOpenPage.h"
#include "game/ui/PageBase.h"
#include "game/ui/TextNotify.h"

namespace game {

void UIHomeBall::Fields(engine::FieldVisitor& f) {
  f("skeletonGraphic", skeletonGraphic);
  f("btn_Left", btn_Left);
  f("btn_right", btn_right);
  f("btn_Buy", btn_Buy);
  f("btn_Try", btn_Try);
  f("btn_Use", btn_Use);
  f("btn_Using", btn_Using);
  f("managerBtn", managerBtn);
  f("priceShow", priceShow);
  f("home", home);
  f("curItemBall", curItemBall);
}

void UIHomeBall::Init(HomePageBase* homeCS) { home = homeCS; }

void UIHomeBall::Awake() {
  // btn_Using gets no handler here: it belongs to the look for a ball already in use.
  m_clicks.Bind(btn_Left, [this] { NextIDBall(-1); });
  m_clicks.Bind(btn_right, [this] { NextIDBall(+1); });
  m_clicks.Bind(btn_Buy, [this] { BuyBall(); });
  m_clicks.Bind(btn_Try, [this] { TryBall(); });
  m_clicks.Bind(btn_Use, [this] { UseBall(); });
}

void UIHomeBall::OnDestroy() { m_clicks.Clear(); }

void UIHomeBall::Start() { Show(); }

void UIHomeBall::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &UIHomeBall::OnChangeBall);
}
void UIHomeBall::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &UIHomeBall::OnChangeBall);
}

// Goes back to the ball in use, so a ball the player was only browsing is dropped from view.
void UIHomeBall::OnChangeBall(const EventStruct::ChangeBall&) { Show(); }

void UIHomeBall::Show() {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  curItemBall = dm->PlayerData().IndexBallUse();
  Show(curItemBall);
}

void UIHomeBall::Show(ItemID idBall) {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  const ItemData* data = dm->GetItemDataByID(idBall);
  if (data == nullptr) {
    // An unknown id leaves the figure, buttons and price as they were; curItemBall may already
    // hold that id.
    engine::Log::Warning("UIHomeBall: no catalogue entry for ball " +
                         std::to_string(static_cast<int>(idBall)));
    return;
  }
  if (engine::UiFigure* fig = skeletonGraphic.Get()) {
    fig->initialSkin = std::to_string(data->BallID);
    fig->Initialize();
  }
  PlayerData& pd = dm->PlayerData();
  DisplayObjects* manager = managerBtn.Get();
  // Tested first because a ball in use is usually owned too, and would otherwise get the use
  // button. For the rest, one Free_Skin in stock is enough to offer use in place of buy and try,
  // even for a ball with an amount of 0.
  if (idBall == pd.IndexBallUse()) {
    if (manager) manager->Active({2});
  } else if (pd.GetItemStackByID(idBall).Amount > 0 || pd.GetItemStackByID(ItemID::Free_Skin).Amount > 0) {
    if (manager) manager->Active({1});
  } else {
    if (manager) manager->Active({0});
    if (engine::Text* t = priceShow.Get())
      t->SetText(data->price.GetTextPrice(gameObject().engine().Service<engine::Localization>()));
  }
}

void UIHomeBall::ChangeAnimation(const std::string& animationName) {
  engine::UiFigure* fig = skeletonGraphic.Get();
  if (fig == nullptr) return;
  fig->animationName = animationName;
  fig->loop = true;
  fig->Initialize();
}

void UIHomeBall::NextIDBall(int nextID) {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr || dm->LstBall().empty()) return;
  // Steps by catalogue position, so a catalogue with gaps in its ids still wraps cleanly.
  const auto& balls = dm->LstBall();
  const int count = static_cast<int>(balls.size());
  auto it =
      std::find_if(balls.begin(), balls.end(), [&](const ItemData& d) { return d.itemID == curItemBall; });
  // A ball missing from the catalogue counts as position 0, so a step of +1 from it lands on
  // position 1.
  int index = it == balls.end() ? 0 : static_cast<int>(it - balls.begin());
  // C++ keeps the sign of the dividend in %, hence the added count. With 5 balls, stepping -1 from
  // 0 gives -1, then 4; stepping +1 from 4 gives 5, then 0.
  index = ((index + nextID) % count + count) % count;
  curItemBall = balls[static_cast<std::size_t>(index)].itemID;
  Show(curItemBall);
}

void UIHomeBall::BuyBall() {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(curItemBall) : nullptr;
  if (data == nullptr) return;
  // Only the Item type pays on the spot; Spin and Daily balls are won elsewhere, so the button
  // asks for that page to open.
  switch (data->price.type) {
    case Price::PriceType::Item:
      // The price is checked and paid inside BuyItem, and a bought ball is put in use at once, so
      // the redraw shows the in-use mark.
      if (dm->PlayerData().BuyItem(ItemStack{curItemBall, 1}, data->price.itemStackPrice)) {
        dm->PlayerData().SetIndexBallUse(curItemBall);
        Show();
      } else if (TextNotify* n = TextNotify::Existing()) {
        n->ShowNotEnough("Coin");
      }
      break;
    case Price::PriceType::Spin:
      RequestPage(gameObject().engine(), PageRequest::Spin);
      break;
    case Price::PriceType::Daily:
      RequestPage(gameObject().engine(), PageRequest::Daily);
      break;
    default:
      ShowNotice(gameObject().engine(),
                 gameObject().engine().Service<engine::Localization>().Translate("can't buy"));
      break;
  }
}

void UIHomeBall::TryBall() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // Copied now because curItemBall can change before the callback runs.
  const ItemID ball = curItemBall;
  // The carousel may be destroyed while the video plays; the Ref lets the callback notice that,
  // where a captured `this` would dangle.
  engine::Ref<UIHomeBall> self(this);
  ads->ShowVideoReward([self, ball](bool ok) {
    UIHomeBall* me = self.Get();
    if (!ok || me == nullptr) return;
    // The video may end after the player browsed on: try the ball it was asked for.
    me->curItemBall = ball;
    // The ball is put in use before the catalogue lookup, so a missing entry costs only the
    // analytics event.
    me->HanderTryBall(true);
    DataManager* dm = DataManager::Existing();
    const ItemData* data = dm ? dm->GetItemDataByID(ball) : nullptr;
    if (data == nullptr) return;
    std::string name = data->itemName;
    // toupper is undefined for negative values, so each char goes in as unsigned char. An item
    // named "Star" is logged as "TRY_STAR".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    HandleAnalytics::LogEventWithString(me->gameObject().engine(), "TRY_" + name);
  });
}

void UIHomeBall::HanderTryBall(bool result) {
  if (!result) return;
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  // Reads curItemBall, so a caller must set it to the intended ball first, as the video callback
  // does.
  dm->PlayerData().SetIndexBallUse(curItemBall);
  Show();
}

void UIHomeBall::UseBall() {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  dm->PlayerData().SetIndexBallUse(curItemBall);
  Show();
}

}  // namespace game
