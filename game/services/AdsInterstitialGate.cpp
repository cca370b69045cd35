// The ads manager's interstitial gate: level bands, replay count and the cool-down timer.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/services/AdsLog.h"
#include "game/services/AdsManager.h"

namespace game {

using adslog::B;
using adslog::Info;
using adslog::TestAds;

namespace {
// Text made only of blanks becomes empty, which `ConvertStringToInt` then rejects.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
}  // namespace

// The refusals come before `CheckedShowAD` because that call changes the replay count and the
// timer. When no ad is loaded, this call only requests one and shows nothing, and the replay is
// not counted.
void AdsManager::showIntertital(bool isInGame, bool isReplay, const std::string& namemethod) {
  if (TestAds() || !IsConnectionNetwork(gameObject().engine())) return;
  if (NoAds()) {
    Info("ADS: no more ads (Remove_ADS owned); " + namemethod + " shows nothing");
    return;
  }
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
    // Set before `Show`, so that a failure or close notice clears the flag afterwards and is not
    // overwritten.
    m_interstitialOnScreen = true;
    interstitial->Show();
  }
}

// Decides and, on a yes, also spends the chance: the replay count returns to 0 and the cool-down
// starts again. Call it only when the ad will really be shown.
bool AdsManager::CheckedShowAD(bool isInGame, bool isReplay) {
  const int L = CurLevel(gameObject().engine());
  const int t = GetValueData(L, SettingTimeNormal);
  const int p = GetValueData(L, SettingPlay);
  Info("AD DATA: " + std::to_string(L) + "--" + std::to_string(t) + "--" + std::to_string(p));
  Info("isInGame : " + B(isInGame) + "    isReplay: " + B(isReplay));
  std::string message;
  if (isInGame) {
    // With the level list 2,15,35,60,100, levels up to and including 2 get no in-game ad, and
    // their replays are not counted.
    if (SettingLevel.empty() || L <= SettingLevel[0]) return false;
    if (isReplay) replayCountIntertitical += 1;
    Info("01_replayCountIntertitical : " + std::to_string(replayCountIntertitical) +
         "   isTimerAD: " + B(isTimerAD));
    // Either condition opens the gate: enough replays or a finished cool-down. With the shipped
    // lists, level 20 lies in band 1, so 2 replays or 45 seconds are enough.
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
  // The old countdown must stop first; left running, it would set `isTimerAD` before the new one
  // is done.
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
  // Written as `i + 1 < size` because `size() - 1` would wrap around for an empty list. Levels
  // below the first threshold, or at or above the last, match no band and give 0.
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] <= level && level < t[i + 1]) return static_cast<int>(i);
  return 0;
}

int AdsManager::GetValueData(int level, const std::vector<int>& data, const std::vector<int>& thresholds) {
  if (data.empty()) return 0;
  const auto i = static_cast<std::size_t>(GetIndexLevel(level, thresholds));
  // The data list may be shorter than the bands: level 40 is in band 2, so a list of two values
  // gives its first.
  return i < data.size() ? data[i] : data[0];
}

bool AdsManager::ConvertStringToInt(const std::string& text, std::vector<int>& out) {
  // Values gather here and reach `out` only after the last part has parsed, so a failure halfway
  // leaves the caller's list whole.
  std::vector<int> got;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const std::string part =
        Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // An empty text, a doubled comma as in "45,,50" and a trailing comma all end here.
    if (part.empty()) return false;
    // `strtoll` sets `errno` on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(part.c_str(), &end, 10);
    // The end test refuses leftovers such as "12a"; the range tests refuse numbers like
    // 3000000000, which fit a long long but not an int.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    got.push_back(static_cast<int>(v));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  out = std::move(got);
  return true;
}

}  // namespace game
