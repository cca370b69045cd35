/*
 * Charges for a spin, raises the saved spin count and hands control to the wheel, which returns
 * the drawn packs to GetResult; the ten-spin draw ends there too. The count must rise before Spin,
 * because the wheel reads it from the saved record to choose its slot. Callbacks hold a Ref to the
 * page and test it, since an answer can come after the page is gone.
 */
#include "game/pages/SpinPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/CountDownt.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/frame/Notice.h"
#include "game/pages/RewardPage.h"
#include "game/pages/UIManager.h"
#include "game/pages/WheelController.h"
#include "game/services/AdsManager.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/PageAnim.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
constexpr const char* kCoinSprite = "<sprite=\"coin\" name=\"coin\">";
}

void SpinPage::Fields(engine::FieldVisitor& f) {
  f("btn_Close", btn_Close);
  f("btn_SpineCoin", btn_SpineCoin);
  f("btn_SpineFree", btn_SpineFree);
  f("btn_SpineAds", btn_SpineAds);
  f("objDisplayBtn_Free", objDisplayBtn_Free);
  f("countDownt", countDownt);
  f("wheelCtrl", wheelCtrl);
  f("txt_Btn_Free", txt_Btn_Free);
}

void SpinPage::Awake() {
  m_clicks.Bind(btn_Close, [this] { OnClickClose(); });
  m_clicks.Bind(btn_SpineCoin, [this] { OnClickBtnMutile(); });
  m_clicks.Bind(btn_SpineFree, [this] { OnClickBtnFree(); });
  m_clicks.Bind(btn_SpineAds, [this] { WheelAds(); });
}

void SpinPage::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->showBanner();
}

void SpinPage::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void SpinPage::OnDestroy() { m_clicks.Clear(); }

// The pointer leads into the player record itself, so raising amountWheel through it changes the
// saved data.
SpinSave* SpinPage::spineSave() const {
  DataManager* dm = DataManager::Existing();
  return dm ? &dm->PlayerData().SpineSave : nullptr;
}

void SpinPage::Init() {
  if (WheelController* w = wheelCtrl.Get()) w->Init(this);
}

void SpinPage::Show() {
  if (WheelController* w = wheelCtrl.Get()) {
    // Lets the page open even when Init was not called first; a page already set is kept.
    if (!w->spinPage) w->spinPage = this;
    w->Show();
  }
  HanderBtnFree();
}

// The second row gives the price of 300 with the coin sprite, as the button sells a spin during
// the cool-down.
std::string SpinPage::FreeLabel(long long seconds) const {
  return gameObject().engine().Service<engine::Localization>().Translate("free on") + " " +
         Extentions::GetLocaline(static_cast<int>(seconds)) + " \n " + std::to_string(kCoinSpin) + " " +
         kCoinSprite;
}

void SpinPage::HanderBtnFree() {
  SpinSave* save = spineSave();
  if (save == nullptr) return;
  // With the 15-minute cool-down, a free spin taken at 10:00 puts the end of the count at 10:15.
  const engine::DateTime next = save->LastTimeFree().AddSeconds(SpinSave::SECOND_COUNTDOWN);
  DisplayObjects* faces = objDisplayBtn_Free.Get();
  if (save->HasFreeSpine(DateText::Now(gameObject().engine()))) {
    if (faces) faces->Active({0});
    if (CountDownt* c = countDownt.Get()) c->Stop(false);
    return;
  }
  if (faces) faces->Active({1});
  CountDownt* c = countDownt.Get();
  if (c == nullptr) return;
  engine::Ref<SpinPage> self(this);
  c->Run(
      next,
      [self](CountDownt::Span left) {
        if (SpinPage* p = self.Get()) Extentions::SetText(p->txt_Btn_Free.Get(), p->FreeLabel(left.count()));
      },
      [self] {
        // At the end of the count the record is asked again, and the button turns to face 0 if the
        // spin is ready.
        if (SpinPage* p = self.Get()) p->HanderBtnFree();
      });
}

bool SpinPage::RefuseWhileSpinning() {
  WheelController* w = wheelCtrl.Get();
  if (w == nullptr || !w->IsWheel) return false;
  ShowNotice(gameObject().engine(),
             gameObject().engine().Service<engine::Localization>().Translate("is spinning"));
  return true;
}

// Neither charges nor counts: the callers do both first.
void SpinPage::Spin() {
  WheelController* w = wheelCtrl.Get();
  if (w == nullptr) return;
  engine::Ref<SpinPage> self(this);
  w->Run([self](const std::vector<Pack>& result) {
    if (SpinPage* p = self.Get()) p->GetResult(result);
  });
}

void SpinPage::OnClickBtnFree() {
  SpinSave* save = spineSave();
  DataManager* dm = DataManager::Existing();
  if (save == nullptr || dm == nullptr || RefuseWhileSpinning()) return;
  if (!save->HasFreeSpine(DateText::Now(gameObject().engine()))) {
    // A refused purchase ends here, before the count rises or the wheel starts.
    if (!dm->PlayerData().BuyItem(std::nullopt, ItemStack{ItemID::Coin, kCoinSpin})) return;
    save->amountWheel += 1;
    Spin();
    return;
  }
  save->amountWheel += 1;
  Spin();
  // Stored before HanderBtnFree below, which reads this time to choose the cool-down face.
  save->LasTimeSpineFree = DateText::Format(DateText::Now(gameObject().engine()));
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::GetFreeSpine{});
  HanderBtnFree();
}

void SpinPage::WheelAds() {
  if (RefuseWhileSpinning() || m_videoAsked) return;
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // Set before the request, so that an answer given at once still passes the check in the
  // callback. Until the answer comes it also blocks a second request.
  m_videoAsked = true;
  engine::Ref<SpinPage> self(this);
  ads->ShowVideoReward([self](bool ok) {
    SpinPage* p = self.Get();
    if (p == nullptr || !p->m_videoAsked) return;  // a second answer
    p->m_videoAsked = false;
    if (ok) p->Spin();
  });
}

void SpinPage::OnClickBtnMutile() {
  DataManager* dm = DataManager::Existing();
  WheelController* w = wheelCtrl.Get();
  SpinSave* save = spineSave();
  if (dm == nullptr || w == nullptr || save == nullptr || RefuseWhileSpinning()) return;
  if (!dm->PlayerData().BuyItem(std::nullopt, ItemStack{ItemID::Coin, kTenSpin})) {
    if (TextNotify* n = TextNotify::Existing()) n->ShowNotEnough("Coin");
    return;
  }
  std::vector<Pack> list;
  // Every draw has its own count, so a fixed prize can fall in the middle: from a count of 5 the
  // draws run from 6 to 15, and the fifth, at 10, gets the fixed pack. Where GetPackReward gives
  // none, the weights decide.
  for (int i = 0; i < kTenSpinCount; ++i) {
    save->amountWheel += 1;
    std::optional<Pack> pack = w->GetPackReward(save->amountWheel);
    list.push_back(pack ? *pack : w->GetRandomReward());
  }
  GetResult(list);
}

void SpinPage::OnClickClose() {
  if (RefuseWhileSpinning()) return;
  PageAnim::ClosePage(gameObject());
}

void SpinPage::GetResult(const std::vector<Pack>& list) {
  UIManager* ui = UIManager::Existing();
  if (RewardPage* page = ui ? ui->RewardPage() : nullptr) page->Show(list, true);
}

}  // namespace game
