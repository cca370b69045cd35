// The ads manager's loading: requests, unit identifiers, the banner and the notices of the
// interstitial and the rewarded video.
#include "game/services/AdsLog.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace game {

using adslog::Info;

engine::AdRequest AdsManager::MakeRequest() const {
  engine::AdRequest r;
  r.testDevices = testDevices;
  // Inserted into the request's own copy, so `testDevices` does not grow with each request.
  r.testDevices.insert(r.testDevices.begin(), "SIMULATOR");
  r.keywords = {"game"};
  r.gender = "male";
  r.birthday = "1985-01-01";
  r.childDirected = false;
  r.extras["color_bg"] = "9B30FF";
  return r;
}

// The platform is fixed when compiling, the ad kind is chosen at run time. A kind outside the
// three cases gives an empty identifier.
std::string AdsManager::UnitId(engine::AdKind kind) const {
#if defined(__APPLE__)
  const bool ios = true;
#else
  const bool ios = false;
#endif
  switch (kind) {
    case engine::AdKind::Banner:
      return ios ? banner_IOS : banner_Android;
    case engine::AdKind::Interstitial:
      return ios ? instertitial_IOS : instertitial_Android;
    case engine::AdKind::Rewarded:
      return ios ? reward_IOS : reward_Android;
  }
  return "";
}

void AdsManager::RequestBannerAd() {
  // The old banner goes first, so that this manager never holds two.
  DestroyBannerAd();
  bannerView = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Banner, UnitId(engine::AdKind::Banner), {});
  bannerView->Load(MakeRequest());
  // Loading must not put the banner on a page that has not asked for it; it stays hidden until
  // `showBanner`.
  bannerView->Hide();
}

void AdsManager::DestroyBannerAd() {
  // `bannerView` is a shared pointer, so resetting it alone would not end an ad that something
  // else still holds; hence the explicit `Destroy`.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void AdsManager::showBanner() {
  // Hides instead of merely returning, so a banner already up disappears for a player who owns the
  // removal item.
  if (NoAds()) return HideBanner();
  if (bannerView) bannerView->Show();
}

void AdsManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

// The handlers only post; the work itself receives the manager as `m` on the main thread. The
// on-screen flag is cleared on two paths, a failed show and a close, because `showIntertital`
// refuses every call while it is set.
engine::AdEvents AdsManager::InterstitialEvents() {
  engine::AdEvents ev;
  ev.loaded = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleInterstitialLoaded event received");
      m.countLoadIntertitical = 0;
    });
  };
  ev.failedToLoad = [this](const std::string& message) {
    // The message is captured by value, since the parameter is a reference that may be gone when
    // the posted work runs.
    OnMain([message](AdsManager& m) {
      Info("HandleInterstitialFailedToLoad event received with message: " + message);
      m.countLoadIntertitical += 1;
      // Allows one retry: the first failure makes the count 1 and loads again, the second makes it
      // 2 and stops. A successful load sets it back to 0. After giving up, the next
      // `showIntertital` that finds no ad loaded makes a new request.
      if (m.countLoadIntertitical <= 1 && m.interstitial) m.interstitial->Load(m.MakeRequest());
    });
  };
  ev.opened = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleInterstitialOpened event received");
      HandleAnalytics::LogEventWithString(m.gameObject().engine(), HandleAnalytics::INTERSTITIAL_ADS);
    });
  };
  ev.failedToShow = [this](const std::string&) {
    OnMain([](AdsManager& m) { m.m_interstitialOnScreen = false; });
  };
  ev.closed = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleInterstitialClosed event received");
      m.m_interstitialOnScreen = false;
      // Loads the next ad into the same object, so its handlers stay in place and no new ad has to
      // be created.
      if (m.interstitial) m.interstitial->Load(m.MakeRequest());
    });
  };
  ev.leftApplication = [this] {
    OnMain([](AdsManager&) { Info("HandleInterstitialLeftApplication event received"); });
  };
  return ev;
}

void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  // The flag spoke of the ad just destroyed; left set, it would block the new one.
  m_interstitialOnScreen = false;
  interstitial = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Interstitial, UnitId(engine::AdKind::Interstitial), InterstitialEvents());
  interstitial->Load(MakeRequest());
}

// Unlike the interstitial, a failed load here is only logged, with no retry. Earning the reward
// and closing the video are separate notices, and each starts its own routine, so neither handler
// may assume that the other has run.
engine::AdEvents AdsManager::RewardedEvents() {
  engine::AdEvents ev;
  ev.loaded = [this] { OnMain([](AdsManager&) { Info("HandleRewardedAdLoaded event received"); }); };
  ev.failedToLoad = [this](const std::string& message) {
    OnMain([message](AdsManager&) {
      Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    });
  };
  ev.failedToShow = [this](const std::string& message) {
    OnMain([message](AdsManager&) {
      Info("HandleRewardedAdFailedToShow event received with message: " + message);
    });
  };
  ev.opened = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleRewardedAdOpening event received");
      // The video is now on screen, so the waiting overlay goes; the close handler hides it again,
      // which changes nothing if it is already hidden.
      m.SetOverlay(false);
      HandleAnalytics::LogEventWithString(m.gameObject().engine(), HandleAnalytics::WATCH_VIDEO);
    });
  };
  ev.earned = [this](const std::string&, double) {
    OnMain([](AdsManager& m) { m.StartRoutine(m.AfterReward()); });
  };
  ev.closed = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleRewardedAdClosed event received");
      m.SetOverlay(false);
      m.StartRoutine(m.AfterVideoClosed());
    });
  };
  return ev;
}

// Replaces the ad object outright, so `isAvableVideo` stays false until the new one has loaded.
void AdsManager::RequestRewarded() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Rewarded, UnitId(engine::AdKind::Rewarded), RewardedEvents());
  rewardedAd->Load(MakeRequest());
}

// Also false before the first request, when there is no ad object yet.
bool AdsManager::isAvableVideo() const { return rewardedAd && rewardedAd->IsLoaded(); }

}  // namespace game
