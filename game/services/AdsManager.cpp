/*
 * Runs the life of the ads service. `Init` stores the engine pointer and prepares the hidden
 * overlay; `Start` then sets consent, initializes the network, requests the three ads and begins
 * the frequency configuration; `OnDestroy` takes the ads down. Notices from the network go through
 * the main-thread queue, where an `engine::Ref` is tested before use, so that one arriving after
 * the manager has gone does nothing.
 */
#include "game/services/AdsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/services/AdsLog.h"
#include "game/services/ICurrentLevel.h"

namespace game {

using adslog::Info;

int AdsManager::CurLevel(engine::Engine& engine) {
  const ICurrentLevel* level = engine.FindObjectOfType<ICurrentLevel>();
  return level ? level->CurrentLevel() : 0;
}

bool AdsManager::IsConnectionNetwork(engine::Engine& engine) {
  return engine.Service<engine::Device>().InternetReachability() != engine::Reachability::NotReachable;
}

void AdsManager::Fields(engine::FieldVisitor& f) {
  f("banner_Android", banner_Android);
  f("instertitial_Android", instertitial_Android);
  f("reward_Android", reward_Android);
  f("banner_IOS", banner_IOS);
  f("instertitial_IOS", instertitial_IOS);
  f("reward_IOS", reward_IOS);
  f("testDevices", testDevices);
  f("_loadingAds", _loadingAds);
  f("btn_X_ads", btn_X_ads);
  f("loadingTemplate", loadingTemplate);
  // The frequency texts take their field names from the same table that gives the remote keys, so
  // the two cannot drift apart.
  for (const AdSetting& s : AdSettings()) f(s.key, this->*s.text);
}

void AdsManager::Init() {
  m_engine = &gameObject().engine();
  // An overlay set in the scene wins over the template. With neither, the manager runs without
  // one: `SetOverlay` does nothing and `overlayShown` returns false.
  if (!_loadingAds && !loadingTemplate.empty()) {
    engine::InstantiateResult made =
        engine::Templates::Instantiate(gameObject().engine(), loadingTemplate, &transform());
    if (!made.ok())
      engine::Log::Error("AdsManager: the waiting overlay could not be made: " + made.ErrorText());
    // Tested apart from `ok()`: if a root was made despite errors, it is still used.
    if (made.root) {
      _loadingAds.Reset(made.root);
      if (!btn_X_ads) btn_X_ads.Reset(made.root->GetComponentInChildren<engine::Button>(true));
    }
  }
  SetOverlay(false);
}

void AdsManager::Start() {
  // An instance that is not registered stops here, before it listens for events or requests ads.
  if (!IsRegistered()) return;
  EventDispatcher::AddListener(gameObject().engine(), this, &AdsManager::OnItemChange);
  countLoadIntertitical = 0;
  engine::AdNetwork& net = gameObject().engine().Service<engine::AdNetwork>();
  net.SetConsent({.userConsent = true,
                  .ageRestricted = true,
                  .gdprConsent = true,
                  .saleConsent = true,
                  .pauseAppWhileShowing = true});
  engine::Ref<AdsManager> self(this);
  engine::Engine* eng = m_engine;
  net.Initialize([self, eng](std::vector<engine::AdapterState> states) {
    // The network may call from another thread, so this callback only posts; `self` is tested
    // later, when the posted work runs on the main thread.
    eng->mainThread().Post([self, states] {
      if (!self) return;
      for (const auto& a : states)
        Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
    });
  });
  RequestBannerAd();
  RequestInterstitial();
  RequestRewarded();
  if (engine::Button* b = btn_X_ads.Get()) {
    b->onClick.Subscribe([self] {
      // A click while the overlay is hidden must not reach `StopLoadingAds`.
      if (!self || !self->overlayShown()) return;
      self->StopLoadingAds();
      self->SetOverlay(false);
    });
  }
  initRemoteConfig();
}

// Without a data manager the answer is false, so ads stay allowed until the player data can be
// read.
bool AdsManager::NoAds() {
  DataManager* dm = DataManager::Existing();
  return dm != nullptr && dm->PlayerData().GetItemStackByID(ItemID::Remove_ADS).Amount > 0;
}

// The event's item alone does not prove ownership, so `NoAds` reads the amount again: a change
// that leaves it at 0 keeps the banner.
void AdsManager::OnItemChange(const EventStruct::EventItemChange& e) {
  // Bought while a page shows the banner: it goes at once.
  if (e.ItemID == ItemID::Remove_ADS && NoAds()) HideBanner();
}

void AdsManager::OnDestroy() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &AdsManager::OnItemChange);
  // Only the registered instance destroys ads, matching the check that lets `Start` request them.
  if (IsRegistered())
    for (auto* ad : {&interstitial, &rewardedAd, &bannerView})
      if (*ad) (*ad)->Destroy();
  PersistentService<AdsManager>::OnDestroy();
}

void AdsManager::OnMain(std::function<void(AdsManager&)> work) {
  engine::Ref<AdsManager> self(this);
  // `work` moves into the posted function and may run after the caller has returned, so whatever
  // it captures must outlive that call.
  m_engine->mainThread().Post([self, work = std::move(work)] {
    if (AdsManager* m = self.Get()) work(*m);
  });
}

void AdsManager::SetOverlay(bool shown) {
  if (engine::GameObject* o = _loadingAds.Get()) o->SetActive(shown);
}

bool AdsManager::overlayShown() const {
  const engine::GameObject* o = _loadingAds.Get();
  return o != nullptr && o->activeSelf();
}

}  // namespace game
