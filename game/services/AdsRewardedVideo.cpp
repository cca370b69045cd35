// The ads manager's rewarded video: showing it, waiting for it behind the overlay, and the
// answer to the caller.
#include "engine/core/GameObject.h"
#include "game/services/AdsLog.h"
#include "game/services/AdsManager.h"

namespace game {

using adslog::B;
using adslog::Info;
using adslog::Num;
using adslog::TestAds;

// The answer travels through onComplete, which outlives this call: AfterReward later hands it
// true, or WaitLoadingAds hands it false when its budget runs out. An ad that is ready is shown at
// once, otherwise the overlay goes up and a waiting routine takes over.
void AdsManager::ShowVideoReward(std::function<void(bool)> action) {
  Info("XEMVIDEO");
  onComplete = std::move(action);
  if (TestAds()) {
    // Moved to a local and cleared before the call, so a callback that asks for another video can
    // store its own action without losing it here.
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
    // Ends an earlier wait first, so that two countdowns never run for the same onComplete.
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
      // The routine is about to end by itself, so its handle is cleared, otherwise StopWaiting
      // would later try to stop it.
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

// A handle of 0 means that no wait is running, which makes repeated calls harmless.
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

}  // namespace game
