#include "game/services/AdsManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "game/frame/PersistentService.h"
#include "game/frame/RootManager.h"
#include "game/services/HandleAnalytics.h"

namespace game {

namespace {

/// Where an engine's ads manager reads the level being played.
struct LevelSourceSlot {
  std::function<int()> source;
};

const char* const kDefaultTime = "45,45,50,55,55";
const char* const kDefaultPlay = "3,2,2,2,2";
const char* const kDefaultLevel = "2,15,35,60,100";

std::string B(bool v) { return v ? "true" : "false"; }

std::string Num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

void Info(const std::string& s) { engine::Log::Info(s); }

bool TestAds() {
  const RootManager* root = RootManager::Instance();
  return root != nullptr && root->isTestADS;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

void AdsManager::SetLevelSource(engine::Engine& engine, std::function<int()> source) {
  engine.Service<LevelSourceSlot>().source = std::move(source);
}
int AdsManager::CurLevel(engine::Engine& engine) {
  const auto& source = engine.Service<LevelSourceSlot>().source;
  return source ? source() : 0;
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
  f("AdSetting_time_normal", AdSetting_time_normal);
  f("AdSetting_play", AdSetting_play);
  f("AdSetting_level", AdSetting_level);
}

void AdsManager::Awake() {
  if (!RegisterPersistent(s_instance, this)) return;
  m_engine = &gameObject().engine();
  if (!_loadingAds && !loadingTemplate.empty()) {
    engine::InstantiateResult made =
        engine::Templates::Instantiate(gameObject().engine(), loadingTemplate, &transform());
    if (!made.ok())
      engine::Log::Error("AdsManager: the waiting overlay could not be made: " + made.ErrorText());
    if (made.root) {
      _loadingAds.Reset(made.root);
      if (!btn_X_ads) btn_X_ads.Reset(made.root->GetComponentInChildren<engine::Button>(true));
    }
  }
  SetOverlay(false);
}

void AdsManager::Start() {
  if (s_instance.Get() != this) return;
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
      if (!self || !self->overlayShown()) return;
      self->StopLoadingAds();
      self->SetOverlay(false);
    });
  }
  initRemoteConfig();
}

void AdsManager::OnDestroy() {
  if (s_instance.Get() != this) return;
  s_instance.Reset();
  for (auto* ad : {&interstitial, &rewardedAd, &bannerView})
    if (*ad) (*ad)->Destroy();
}

// ---- requests -------------------------------------------------------------------------

engine::AdRequest AdsManager::MakeRequest() const {
  engine::AdRequest r;
  r.testDevices = testDevices;
  r.testDevices.insert(r.testDevices.begin(), "SIMULATOR");
  r.keywords = {"game"};
  r.gender = "male";
  r.birthday = "1985-01-01";
  r.childDirected = false;
  r.extras["color_bg"] = "9B30FF";
  return r;
}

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

void AdsManager::OnMain(std::function<void(AdsManager&)> work) {
  engine::Ref<AdsManager> self(this);
  m_engine->mainThread().Post([self, work = std::move(work)] {
    if (AdsManager* m = self.Get()) work(*m);
  });
}

void AdsManager::RequestBannerAd() {
  DestroyBannerAd();
  bannerView = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Banner, UnitId(engine::AdKind::Banner), {});
  bannerView->Load(MakeRequest());
  bannerView->Hide();
}

void AdsManager::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void AdsManager::showBanner() {
  if (bannerView) bannerView->Show();
}

void AdsManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

engine::AdEvents AdsManager::InterstitialEvents() {
  engine::AdEvents ev;
  ev.loaded = [this] {
    OnMain([](AdsManager& m) {
      Info("HandleInterstitialLoaded event received");
      m.countLoadIntertitical = 0;
    });
  };
  ev.failedToLoad = [this](const std::string& message) {
    OnMain([message](AdsManager& m) {
      Info("HandleInterstitialFailedToLoad event received with message: " + message);
      m.countLoadIntertitical += 1;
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
  m_interstitialOnScreen = false;
  interstitial = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Interstitial, UnitId(engine::AdKind::Interstitial), InterstitialEvents());
  interstitial->Load(MakeRequest());
}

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

void AdsManager::RequestRewarded() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = gameObject().engine().Service<engine::AdNetwork>().CreateAd(
      engine::AdKind::Rewarded, UnitId(engine::AdKind::Rewarded), RewardedEvents());
  rewardedAd->Load(MakeRequest());
}

bool AdsManager::isAvableVideo() const { return rewardedAd && rewardedAd->IsLoaded(); }

// ---- interstitial gate ----------------------------------------------------------------

void AdsManager::showIntertital(bool isInGame, bool isReplay, const std::string& namemethod) {
  if (TestAds() || !IsConnectionNetwork(gameObject().engine())) return;
  // One on screen is not loaded, but a new request would take it off the screen.
  if (m_interstitialOnScreen) {
    Info("ADS: an interstitial is on screen; " + namemethod + " waits for its close");
    return;
  }
  const bool loaded = interstitial && interstitial->IsLoaded();
  Info("LOADED ADS : " + B(loaded));
  if (!loaded) {
    RequestInterstitial();
    return;
  }
  const bool ok = CheckedShowAD(isInGame, isReplay);
  Info("ADREPLY : " + B(isReplay) + " NAME: " + namemethod);
  if (ok) {
    Info("SHOWAD " + namemethod);
    m_interstitialOnScreen = true;
    interstitial->Show();
  }
}

bool AdsManager::CheckedShowAD(bool isInGame, bool isReplay) {
  const int L = CurLevel(gameObject().engine());
  const int t = GetValueData(L, SettingTimeNormal);
  const int p = GetValueData(L, SettingPlay);
  Info("AD DATA: " + std::to_string(L) + "--" + std::to_string(t) + "--" + std::to_string(p));
  Info("isInGame : " + B(isInGame) + "    isReplay: " + B(isReplay));
  std::string message;
  if (isInGame) {
    if (SettingLevel.empty() || L <= SettingLevel[0]) return false;
    if (isReplay) replayCountIntertitical += 1;
    Info("01_replayCountIntertitical : " + std::to_string(replayCountIntertitical) +
         "   isTimerAD: " + B(isTimerAD));
    if (replayCountIntertitical < p && !isTimerAD) return false;
    message = "SHOW ADS INAGME";
  } else {
    Info("02_replayCountIntertitical : " + std::to_string(replayCountIntertitical) +
         "   isTimerAD: " + B(isTimerAD));
    if (replayCountIntertitical < p && !isTimerAD) return false;
    message = "SHOW ADS BACK";
  }
  isTimerAD = false;
  replayCountIntertitical = 0;
  RestartTimer(t);
  Info(message);
  return true;
}

void AdsManager::RestartTimer(int seconds) {
  if (m_timer) StopRoutine(m_timer);
  m_timer = 0;
  isTimerAD = false;
  m_timer = StartRoutine(TimerAD(seconds));
}

engine::Routine AdsManager::TimerAD(int vaTimer) {
  isTimerAD = false;
  // Ready after exactly vaTimer seconds of game time; no cool-down at all for 0 or less.
  for (int remaining = vaTimer; remaining > 0; --remaining) co_await engine::WaitForSeconds(1.0);
  isTimerAD = true;
}

int AdsManager::GetIndexLevel(int level, const std::vector<int>& t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] <= level && level < t[i + 1]) return static_cast<int>(i);
  return 0;
}

int AdsManager::GetValueData(int level, const std::vector<int>& data, const std::vector<int>& thresholds) {
  if (data.empty()) return 0;
  const auto i = static_cast<std::size_t>(GetIndexLevel(level, thresholds));
  return i < data.size() ? data[i] : data[0];
}

bool AdsManager::ConvertStringToInt(const std::string& text, std::vector<int>& out) {
  std::vector<int> got;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const std::string part =
        Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (part.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(part.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    got.push_back(static_cast<int>(v));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  out = std::move(got);
  return true;
}

// ---- remote configuration -------------------------------------------------------------

void AdsManager::initRemoteConfig() {
  const std::pair<const std::string*, std::vector<int>*> lists[] = {
      {&AdSetting_time_normal, &SettingTimeNormal},
      {&AdSetting_play, &SettingPlay},
      {&AdSetting_level, &SettingLevel}};
  for (const auto& [text, list] : lists)
    if (!ConvertStringToInt(*text, *list)) {
      // A broken scene value must not leave an empty list: the shipped defaults stand in.
      engine::Log::Error("AdsManager: \"" + *text + "\" is not a comma-separated list of integers");
      ConvertStringToInt(list == &SettingTimeNormal ? kDefaultTime
                         : list == &SettingPlay     ? kDefaultPlay
                                                    : kDefaultLevel,
                         *list);
    }
  replayCountIntertitical = 0;
  isTimerAD = false;
  RestartTimer(GetValueData(CurLevel(gameObject().engine()), SettingTimeNormal));
  Info("CHAY TIME ");
  auto& rc = gameObject().engine().Service<engine::RemoteConfigService>();
  rc.SetDefaults(
      {{kKeyTimeNormal, AdSetting_time_normal}, {kKeyPlay, AdSetting_play}, {kKeyLevel, AdSetting_level}});
  Info("Fetching data...");
  engine::Ref<AdsManager> self(this);
  rc.Fetch(0.0, [self](bool ok) {
    if (AdsManager* m = self.Get()) m->OnFetchComplete(ok);
  });
}

void AdsManager::OnFetchComplete(bool ok) {
  if (!ok) return;
  auto& rc = gameObject().engine().Service<engine::RemoteConfigService>();
  rc.Activate();
  const std::string level = rc.GetString(kKeyLevel);
  const std::string play = rc.GetString(kKeyPlay);
  const std::string time = rc.GetString(kKeyTimeNormal);
  const std::pair<const char*, std::pair<const std::string*, std::vector<int>*>> lists[] = {
      {kKeyTimeNormal, {&time, &SettingTimeNormal}},
      {kKeyPlay, {&play, &SettingPlay}},
      {kKeyLevel, {&level, &SettingLevel}}};
  for (const auto& [key, item] : lists) {
    if (!ConvertStringToInt(*item.first, *item.second)) {
      engine::Log::Error(
          std::string("AdsManager: remote value ") + key + " \"" + *item.first +
          "\" is not a comma-separated list of integers; it and the lists after it keep their values");
      return;
    }
  }
  replayCountIntertitical = 0;
  isTimerAD = false;
  RestartTimer(GetValueData(CurLevel(gameObject().engine()), SettingTimeNormal));
  Info("CHAY TIME _0101");
}

// ---- rewarded video -------------------------------------------------------------------

void AdsManager::ShowVideoReward(std::function<void(bool)> action) {
  Info("XEMVIDEO");
  onComplete = std::move(action);
  if (TestAds()) {
    auto cb = std::move(onComplete);
    onComplete = nullptr;
    if (cb) cb(true);
    return;
  }
  if (!IsConnectionNetwork(gameObject().engine())) {
    onComplete = nullptr;  // the caller gets no answer
    return;
  }
  if (isAvableVideo()) {
    SetOverlay(false);
    rewardedAd->Show();
    Info("SHOW VIDEO: 01 " + B(watchVideoSucc));
  } else {
    SetOverlay(true);
    StopWaiting();
    _timerOutVideoReward = StartRoutine(WaitLoadingAds());
    Info("SHOW VIDEO: 02 " + B(watchVideoSucc));
  }
}

engine::Routine AdsManager::WaitLoadingAds() {
  RequestRewarded();
  watchVideoSucc = false;
  double remaining = kVideoBudget;
  const double step = gameObject().engine().time().fixedDeltaTime;
  while (true) {
    Info("TIMER_RUN : " + Num(remaining));
    remaining -= step;
    co_await engine::NextFrame{};
    if (isAvableVideo()) {
      watchVideoSucc = true;
      rewardedAd->Show();
      SetOverlay(false);
      Info("STATE: 01 ");
      _timerOutVideoReward = 0;
      co_return;
    }
    if (remaining > 1e-6) continue;  // float steps: 5 / 0.02 is 250 frames, not 251
    Info("STATE: 03 ");
    SetOverlay(false);
    watchVideoSucc = false;
    _timerOutVideoReward = 0;
    auto cb = std::move(onComplete);
    onComplete = nullptr;
    if (cb) cb(false);
    co_return;
  }
}

engine::Routine AdsManager::AfterReward() {
  co_await engine::NextFrame{};
  auto cb = std::move(onComplete);
  onComplete = nullptr;
  if (cb) cb(true);
  watchVideoSucc = true;
  SetOverlay(false);
  StopWaiting();
}

engine::Routine AdsManager::AfterVideoClosed() {
  co_await engine::NextFrame{};
  RequestRewarded();
  onComplete = nullptr;  // no reward earned: the caller gets no answer
  watchVideoSucc = false;
  StopWaiting();
}

void AdsManager::StopWaiting() {
  if (_timerOutVideoReward) StopRoutine(_timerOutVideoReward);
  _timerOutVideoReward = 0;
}

void AdsManager::StopLoadingAds() {
  watchVideoSucc = false;
  StopWaiting();
  onComplete = nullptr;
  Info("STATE: 05 " + B(false));
}

void AdsManager::SetOverlay(bool shown) {
  if (engine::GameObject* o = _loadingAds.Get()) o->SetActive(shown);
}

bool AdsManager::overlayShown() const {
  const engine::GameObject* o = _loadingAds.Get();
  return o != nullptr && o->activeSelf();
}

}  // namespace game
