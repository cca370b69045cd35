/*
 * Sells a tried ball for its price and then lets the caller continue. Show first asks CanOffer and
 * goes straight to the callback on a refusal; otherwise it fills in the figure, sentence and price
 * and starts the countdown that reveals No thanks. A successful purchase and a refusal both end in
 * OnClose, which hides the page and runs the callback, while a failed purchase leaves the offer
 * open.
 */
#include "game/pages/BallSuggest.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"
#include "game/pages/UIManager.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that contains the placeholder is
  // not expanded again. The placeholder must not be empty, since an empty string matches
  // everywhere and the loop would not end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

void BallSuggest::Fields(engine::FieldVisitor& f) {
  f("animBall", animBall);
  f("txtDescription", txtDescription);
  f("txtPrice", txtPrice);
  f("backGroundCountDown", backGroundCountDown);
  f("btn_Buy", btn_Buy);
  f("btn_NoThanks", btn_NoThanks);
  f("uiManager", uiManager);
}

void BallSuggest::Awake() {
  m_clicks.Bind(btn_Buy, [this] { BuyBall(); });
  m_clicks.Bind(btn_NoThanks, [this] { OnClose(); });
  // A manager already given through Init or the fields is kept.
  if (!uiManager) uiManager = UIManager::Existing();
  // A language picked while the offer is open rewrites the sentence with the name in it.
  if (engine::Text* t = txtDescription.Get())
    if (auto* loc = t->GetComponent<engine::Localize>())
      m_translate =
          loc->onTranslate.Subscribe([this](std::string& s) { ReplaceAll(s, "{Ball_Name}", m_name); });
}

void BallSuggest::OnDisable() { Extentions::KillTween(tween); }

void BallSuggest::OnDestroy() {
  Extentions::KillTween(tween);
  m_clicks.Clear();
  // The subscribed lambda captures this page, so it has to be removed before the page goes.
  if (engine::Text* t = txtDescription.Get())
    if (auto* loc = t->GetComponent<engine::Localize>()) loc->onTranslate.Unsubscribe(m_translate);
}

void BallSuggest::Init(UIManager* manager) { uiManager = manager; }

void BallSuggest::SetLast() { transform().SetAsLastSibling(); }

bool BallSuggest::CanOffer(ItemID ball) {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(ball) : nullptr;
  if (data == nullptr || !Extentions::IsBall(ball)) return false;
  // Only coins can be paid here: a price of another kind charges nothing.
  if (data->price.type != Price::PriceType::Item || data->price.itemStackPrice.ItemID == ItemID::None)
    return false;
  // Owning even one of the ball rules the offer out.
  return dm->PlayerData().GetItemStackByID(ball).Amount <= 0;
}

std::string BallSuggest::Description() const {
  std::string s = gameObject().engine().Service<engine::Localization>().Translate(kTerm);
  ReplaceAll(s, "{Ball_Name}", m_name);
  return s;
}

void BallSuggest::Show(ItemID ball, std::function<void()> onClose) {
  // Refused before any field changes, so the page is not opened and its stored callback is
  // untouched.
  if (!CanOffer(ball)) {
    if (onClose) onClose();
    return;
  }
  gameObject().SetActive(true);
  callBack = std::move(onClose);
  ballID = ball;
  // No null checks are needed here, because CanOffer has just found both the manager and the
  // ball's data.
  const ItemData* data = DataManager::Existing()->GetItemDataByID(ball);
  // Set before the text is filled, since both the translate handler and Description read the name
  // from here.
  m_name = data->itemName;
  if (engine::UiFigure* fig = animBall.Get()) {
    fig->initialSkin = std::to_string(data->BallID);
    fig->Initialize();
  }
  if (engine::Text* t = txtDescription.Get()) {
    // A localized text gets the term and has the name filled in by the handler from Awake; a plain
    // text gets the finished sentence.
    if (auto* loc = t->GetComponent<engine::Localize>())
      loc->SetTerm(kTerm);
    else
      t->SetText(Description());
  }
  if (engine::Text* t = txtPrice.Get())
    t->SetText(data->price.GetTextPrice(gameObject().engine().Service<engine::Localization>()));
  ShowNoThanks();
}

void BallSuggest::ShowNoThanks() {
  engine::Button* no = btn_NoThanks.Get();
  if (no) no->gameObject().SetActive(false);
  engine::Image* ring = backGroundCountDown.Get();
  Extentions::KillTween(tween);
  engine::Ref<engine::Image> ringRef(ring);
  engine::Ref<engine::Button> noRef(no);
  // The tween reads its starting value from the image, so the ring must be full before the tween
  // is made. Without a ring the tween is still started, and its completion is what reveals the
  // button.
  if (ring) ring->fillAmount = 1.0f;
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ringRef] { return ringRef ? ringRef->fillAmount : 0.0f; },
              [ringRef](float v) {
                if (engine::Image* i = ringRef.Get()) i->fillAmount = v;
              },
              0.0f, kCountDown)
              .SetLink(gameObject())
              .OnComplete([noRef] {
                if (engine::Button* b = noRef.Get()) b->gameObject().SetActive(true);
              });
}

void BallSuggest::BuyBall() {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(ballID) : nullptr;
  // A press that arrives once the page is hidden buys nothing.
  if (data == nullptr || !gameObject().activeInHierarchy()) return;
  if (!dm->PlayerData().BuyItem(ItemStack{ballID, 1}, data->price.itemStackPrice)) {
    if (TextNotify* n = TextNotify::Existing()) n->ShowNotEnough("Coin");
    return;  // the page and its ring stay as they are
  }
  // Reached after a successful purchase, so a ball that was not paid for is not put in use.
  dm->PlayerData().SetIndexBallUse(ballID);
  OnClose();
}

void BallSuggest::OnClose() {
  gameObject().SetActive(false);
  // The callback is detached before it runs, and the page is already hidden, so the callback may
  // open this page again with a new one.
  if (std::function<void()> next = std::exchange(callBack, nullptr)) next();
}

}  // namespace game
