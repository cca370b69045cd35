// The ads manager's frequency settings: scene values, then remote configuration.
#include <string>

#include "engine/platform/Log.h"
#include "engine/services/RemoteConfig.h"
#include "game/services/AdsLog.h"
#include "game/services/AdsManager.h"

namespace game {

// Each row joins a key to a text and a list through pointers to members, read as `this->*s.text`
// and `this->*s.list`. The row order matters to `OnFetchComplete`, which stops at the first bad
// value.
std::span<const AdsManager::AdSetting> AdsManager::AdSettings() {
  static constexpr AdSetting kSettings[] = {
      {kKeyTimeNormal, &AdsManager::AdSetting_time_normal, &AdsManager::SettingTimeNormal,
       kDefaultTimeNormal},
      {kKeyPlay, &AdsManager::AdSetting_play, &AdsManager::SettingPlay, kDefaultPlay},
      {kKeyLevel, &AdsManager::AdSetting_level, &AdsManager::SettingLevel, kDefaultLevel}};
  return kSettings;
}

// The scene's settings are parsed and the cool-down started before the fetch, so the gate works
// while the answer is pending and also if it fails.
void AdsManager::initRemoteConfig() {
  engine::RemoteConfigService::Values defaults;
  for (const AdSetting& s : AdSettings()) {
    if (!ConvertStringToInt(this->*s.text, this->*s.list)) {
      // A broken scene value must not leave an empty list: the shipped value stands in.
      engine::Log::Error("AdsManager: \"" + this->*s.text + "\" is not a comma-separated list of integers");
      ConvertStringToInt(s.shipped, this->*s.list);
    }
    defaults[s.key] = this->*s.text;
  }
  replayCountIntertitical = 0;
  isTimerAD = false;
  // Must follow the loop above, which fills the lists that give the length. At level 20 the
  // shipped values give 45 seconds.
  RestartTimer(GetValueData(CurLevel(gameObject().engine()), SettingTimeNormal));
  adslog::Info("CHAY TIME ");
  auto& rc = gameObject().engine().Service<engine::RemoteConfigService>();
  rc.SetDefaults(defaults);
  adslog::Info("Fetching data...");
  engine::Ref<AdsManager> self(this);
  rc.Fetch(0.0, [self](bool ok) {
    if (AdsManager* m = self.Get()) m->OnFetchComplete(ok);
  });
}

// After a failed fetch the lists, the replay count and the running cool-down all go on as they
// were.
void AdsManager::OnFetchComplete(bool ok) {
  if (!ok) return;
  auto& rc = gameObject().engine().Service<engine::RemoteConfigService>();
  rc.Activate();
  for (const AdSetting& s : AdSettings()) {
    const std::string text = rc.GetString(s.key);
    if (!ConvertStringToInt(text, this->*s.list)) {
      engine::Log::Error(
          std::string("AdsManager: remote value ") + s.key + " \"" + text +
          "\" is not a comma-separated list of integers; it and the lists after it keep their values");
      // Lists before the bad one already hold remote values. Returning here also skips the restart
      // below, so the current countdown runs on with its old length.
      return;
    }
  }
  // New settings begin with a fresh count and a full cool-down, dropping any progress made under
  // the old ones.
  replayCountIntertitical = 0;
  isTimerAD = false;
  RestartTimer(GetValueData(CurLevel(gameObject().engine()), SettingTimeNormal));
  adslog::Info("CHAY TIME _0101");
}

}  // namespace game
