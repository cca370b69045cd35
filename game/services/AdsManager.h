#pragma once
/// The game's only contact with the ad network (engine/services/AdNetwork.h): keeps one
/// banner, one interstitial and one rewarded video loaded, shows the banner when pages ask,
/// gates interstitials by level band, replay count and a cool-down from remote
/// configuration, and runs rewarded videos with a short waiting overlay (5 s budget).
/// A persistent service on the boot object; callers test `Instance()` for null first.
///
/// Every network notice may come from another thread: it is posted to the main thread
/// before it touches anything.
///
/// The source is split by job: AdsManager.cpp (life and fields), AdsRequests.cpp (loading
/// and the network's notices), AdsInterstitialGate.cpp (when an interstitial may show),
/// AdsRemoteConfig.cpp (the frequency settings), AdsRewardedVideo.cpp (videos and their
/// waiting overlay).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"
#include "game/data/EventItemChange.h"
#include "game/frame/PersistentService.h"

namespace engine {
class Button;
}

namespace game {

class AdsManager : public PersistentService<AdsManager> {
 public:
  static constexpr const char* kKeyTimeNormal = "AdSetting_time_normal";
  static constexpr const char* kKeyPlay = "AdSetting_play";
  static constexpr const char* kKeyLevel = "AdSetting_level";
  /// The shipped frequency settings, also what a broken scene value falls back to.
  static constexpr const char* kDefaultTimeNormal = "45,45,50,55,55";
  static constexpr const char* kDefaultPlay = "3,2,2,2,2";
  static constexpr const char* kDefaultLevel = "2,15,35,60,100";
  /// Seconds a requested video may take to load while the overlay waits.
  static constexpr double kVideoBudget = 5.0;

  // Ad-unit identifiers per platform (settings; the house network ignores them).
  std::string banner_Android, instertitial_Android, reward_Android;
  std::string banner_IOS, instertitial_IOS, reward_IOS;
  std::vector<std::string> testDevices;
  /// The waiting overlay and its close button; made from `loadingTemplate` when unset.
  engine::Ref<engine::GameObject> _loadingAds;
  engine::Ref<engine::Button> btn_X_ads;
  std::string loadingTemplate = "templates/ads/LoadingAds.json";

  std::shared_ptr<engine::Ad> interstitial, rewardedAd, bannerView;
  int countLoadIntertitical = 0;
  bool watchVideoSucc = false;
  engine::RoutineId _timerOutVideoReward = 0;
  std::function<void(bool)> onComplete;
  bool isTimerAD = false;
  int replayCountIntertitical = 0;
  // The frequency settings as text (scene data, then remote configuration under the same
  // names) and as the lists they give.
  std::string AdSetting_time_normal = kDefaultTimeNormal;
  std::string AdSetting_play = kDefaultPlay;
  std::string AdSetting_level = kDefaultLevel;
  std::vector<int> SettingTimeNormal, SettingPlay, SettingLevel;

  /// The level of the `ICurrentLevel` in `engine`'s loaded scenes (the game manager); 0
  /// without one.
  static int CurLevel(engine::Engine& engine);
  /// True when `engine`'s device reports any internet reachability.
  static bool IsConnectionNetwork(engine::Engine& engine);
  /// True while the player owns `Remove_ADS` ("no more ads"): no interstitial and no banner.
  /// Rewarded videos stay, since the player asks for each of them.
  static bool NoAds();

  void Fields(engine::FieldVisitor& f) override;
  /// Makes the waiting overlay when the scene gives none.
  void Init() override;
  void Start() override;
  void OnDestroy() override;

  void showBanner();
  void HideBanner();
  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestInterstitial();
  void RequestRewarded();
  void showIntertital(bool isInGame, bool isReplay, const std::string& namemethod);
  bool CheckedShowAD(bool isInGame, bool isReplay);
  void ShowVideoReward(std::function<void(bool)> action);
  bool isAvableVideo() const;
  void StopLoadingAds();
  void initRemoteConfig();
  void OnFetchComplete(bool ok);
  bool overlayShown() const;

  /// First i with level[i] <= L < level[i + 1]; 0 when none.
  static int GetIndexLevel(int level, const std::vector<int>& thresholds);
  /// data at the band of `level`, data[0] past its end (0 for an empty list).
  static int GetValueData(int level, const std::vector<int>& data, const std::vector<int>& thresholds);
  int GetValueData(int level, const std::vector<int>& data) const {
    return GetValueData(level, data, SettingLevel);
  }
  /// "45, 50,55" → {45, 50, 55}. False (and `out` unchanged) unless every part is a
  /// 32-bit decimal integer.
  static bool ConvertStringToInt(const std::string& text, std::vector<int>& out);

 private:
  /// One frequency setting: its name (field and remote key), text, list and shipped value.
  struct AdSetting {
    const char* key;
    std::string AdsManager::*text;
    std::vector<int> AdsManager::*list;
    const char* shipped;
  };
  /// The three settings, listed once for the fields, the defaults and both reads.
  static std::span<const AdSetting> AdSettings();

  engine::AdRequest MakeRequest() const;
  void OnItemChange(const EventStruct::EventItemChange& e);
  std::string UnitId(engine::AdKind kind) const;
  void SetOverlay(bool shown);
  void RestartTimer(int seconds);
  void StopWaiting();
  /// Runs `work` on the main thread, if this manager still exists then.
  void OnMain(std::function<void(AdsManager&)> work);
  engine::AdEvents InterstitialEvents();
  engine::AdEvents RewardedEvents();
  engine::Routine TimerAD(int vaTimer);
  engine::Routine WaitLoadingAds();
  engine::Routine AfterReward();
  engine::Routine AfterVideoClosed();

  engine::RoutineId m_timer = 0;
  /// Between showing the interstitial and its close: it must not be replaced meanwhile.
  bool m_interstitialOnScreen = false;
  engine::Engine* m_engine = nullptr;
};

}  // namespace game
