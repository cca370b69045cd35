/*
 * Offers one ball and passes control on through a stored callback once the offer ends. Show stores
 * the ball and the callback; declining or a video's answer takes the callback out, hides the page
 * and continues. m_offer ties an answer to the offer that asked for it, because the answer may
 * arrive after the page was closed or opened again.
 */
#include "game/pages/BallHelpPage.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/RewardBall.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {

/// Hands `ball` over through the scene's ball-reward pop-up when it has one; else adds it,
/// puts it in use and goes on at once.
void GiveBall(ItemID ball, std::function<void()> onClaimed) {
  // The continuation is moved into the pop-up on one path and called here on the other, so it is
  // handed on just once.
  UIManager* ui = UIManager::Existing();
  if (RewardBall* pop = ui ? ui->RewardBall() : nullptr) {
    // Its claim adds the ball and puts it in use.
    pop->Show(ItemStack{ball, 1}, std::move(onClaimed));
    return;
  }
  if (DataManager* dm = DataManager::Existing()) {
    dm->PlayerData().AddItem(ItemStack{ball, 1});
    dm->PlayerData().SetIndexBallUse(ball);
  }
  if (onClaimed) onClaimed();
}

}  // namespace

void BallHelpPage::Fields(engine::FieldVisitor& f) {
  f("anim", anim);
  f("btn_get", btn_get);
  f("btn_NoThanks", btn_NoThanks);
  f("background", background);
}

void BallHelpPage::Awake() {
  m_clicks.Bind(btn_get, [this] { GetSkin(); });
  m_clicks.Bind(btn_NoThanks, [this] { NoThansk(); });
}

void BallHelpPage::OnDisable() {
  Extentions::KillTween(tween);
  ++m_offer;  // whatever was asked for this offer is answered too late now
}

void BallHelpPage::OnDestroy() {
  Extentions::KillTween(tween);
  m_clicks.Clear();
}

void BallHelpPage::Show(ItemID ball, std::function<void()> onClose) {
  itemID = ball;
  callback = std::move(onClose);
  // Shown by its template when made; a page made earlier in the visit is opened again.
  gameObject().SetActive(true);
  ++m_offer;
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm ? dm->GetItemDataByID(ball) : nullptr;
  if (engine::UiFigure* fig = anim.Get(); fig && data) {
    // The skin name is the ball's BallID as text, and it has to be set before Initialize for the
    // figure to be built with it.
    fig->initialSkin = std::to_string(data->BallID);
    fig->Initialize();
  }
}

void BallHelpPage::ShowButton() {
  engine::Button* no = btn_NoThanks.Get();
  if (no) no->gameObject().SetActive(false);
  engine::Image* ring = background.Get();
  // With no border to drain there is nothing to wait for, so No thanks appears at once.
  if (ring == nullptr) {
    if (no) no->gameObject().SetActive(true);
    return;
  }
  ring->fillAmount = 1.0f;
  // The tween's lambdas hold Refs and test them on each use, because the image or button may be
  // gone before the drain ends.
  engine::Ref<engine::Image> ringRef(ring);
  engine::Ref<engine::Button> noRef(no);
  Extentions::KillTween(tween);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ringRef] { return ringRef ? ringRef->fillAmount : 0.0f; },
              [ringRef](float v) {
                if (engine::Image* i = ringRef.Get()) i->fillAmount = v;
              },
              0.0f, kDrain)
              .SetLink(gameObject())
              .OnComplete([noRef] {
                if (engine::Button* b = noRef.Get()) b->gameObject().SetActive(true);
              });
}

void BallHelpPage::GetSkin() {
  AdsManager* ads = AdsManager::Instance();
  // Without an ads manager the press does nothing and the page stays open.
  if (ads == nullptr) return;
  // Copied now for comparison later: if offer 1 asks for a video and the page is then closed,
  // m_offer becomes 2 and the answer carrying 1 is dropped.
  const int offer = m_offer;
  const ItemID ball = itemID;
  engine::Ref<BallHelpPage> self(this);
  ads->ShowVideoReward([self, offer, ball](bool ok) {
    BallHelpPage* page = self.Get();
    if (page == nullptr || page->m_offer != offer || !page->gameObject().activeInHierarchy()) return;
    // The callback is emptied before anything else runs, so it cannot run twice, and a
    // continuation that opens this page again can store a new one.
    std::function<void()> next = std::exchange(page->callback, nullptr);
    page->gameObject().SetActive(false);
    if (ok)
      GiveBall(ball, std::move(next));
    else if (next)
      next();
  });
}

void BallHelpPage::NoThansk() { Done(); }

void BallHelpPage::Done() {
  std::function<void()> next = std::exchange(callback, nullptr);
  gameObject().SetActive(false);
  if (next) next();
}

}  // namespace game
