/*
 * Drives the advertisement network: it initializes it, keeps a rewarded advertisement and an
 * interstitial loading, and reports when one can be shown. Start subscribes to Initialized, and
 * OnInitialized attaches the event handlers and makes the first loads. From then on the events
 * keep the cycle going: a hidden or undisplayable advertisement loads the next one, and a failed
 * load schedules a retry with a growing delay. Showing stops the game clock, and the event
 * handlers set it running again.
 */
#include "game/rewards/ad_unit_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/time.h"

using engine::AdErrorCode;
using engine::AdErrorCodeName;
using engine::AdInfo;
using engine::AdNetwork;
using engine::Log;

AdUnitController::AdUnitController() { isPersistent = true; }

// Doubles the wait with each attempt: attempt 1 gives 2 s, attempt 3 gives 8 s. The exponent is
// held between 0 and kMaxBackOffExponent, so the delay stops growing there.
float AdUnitController::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(kMaxBackOffExponent, std::max(0, attempt))));
}

void AdUnitController::Start() {
  if (!IsTheInstance()) return;
  AdNetwork& network = AdNetwork::Get();
  // Subscribed before Initialize, so the event isn't missed even if the network raises it within
  // that call.
  network.Initialized.Add(this, [this] { OnInitialized(); });
  network.SetSdkKey(_settings.sdkKey);
  network.Initialize();
}

// A duplicate never subscribed, so removing by owner is harmless for it.
void AdUnitController::OnDestroy() { Unsubscribe(); }

void AdUnitController::Unsubscribe() {
  // Destruction can come when the engine or the network service is already gone; then there is
  // nothing left to unsubscribe from.
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  AdNetwork* network = e->FindService<AdNetwork>();
  if (!network) return;
  network->Initialized.Remove(this);
  for (AdNetwork::FullScreenEvents* events : {&network->Rewarded, &network->Interstitial}) {
    events->Loaded.Remove(this);
    events->LoadFailed.Remove(this);
    events->DisplayFailed.Remove(this);
    events->Displayed.Remove(this);
    events->Clicked.Remove(this);
    events->Hidden.Remove(this);
    events->RewardReceived.Remove(this);
    events->RevenuePaid.Remove(this);
  }
  subscribed_ = false;
}

void AdUnitController::OnInitialized() {
  AdNetwork& network = AdNetwork::Get();
  // Keeps a repeated Initialized from attaching the handlers twice, which would count each failure
  // double. They are attached before the first loads so that no result is missed.
  if (!subscribed_) {
    SubscribeRewardedEvents(network);
    SubscribeInterstitialEvents(network);
    subscribed_ = true;
  }
  LoadRewardedAd();
  LoadInterstitial();
  network.CreateBanner(_settings.GetBannerUnitId(), engine::BannerPosition::BottomCenter);
  network.SetBannerBackgroundColor(_settings.GetBannerUnitId(), 0, 0, 0, 1);
}

void AdUnitController::SubscribeRewardedEvents(AdNetwork& network) {
  auto& ev = network.Rewarded;
  ev.Loaded.Add(this, [this](const AdInfo&) {
    // A success ends the back-off, so the next failure waits 2 s again.
    _rewardedRetryAttempt = 0;
    pendingRewardedRetry_ = 0;
  });
  ev.LoadFailed.Add(this, [this](const std::string&, AdErrorCode code) {
    _rewardedAdIsWatching = false;
    // Counted before the delay is worked out, so the first failure waits 2 s and the second 4 s.
    _rewardedRetryAttempt += 1;
    const float delay = RetryDelay(_rewardedRetryAttempt);
    Log::Info("xxx -> Load failed: ", AdErrorCodeName(code), "\nRetrying in ", delay, "s...");
    Log::Info("xxx -> Rewarded ad failed to load with error code: ", AdErrorCodeName(code));
    ScheduleRetry(true, delay);
  });
  ev.DisplayFailed.Add(this, [this](AdErrorCode, const AdInfo&) {
    // ShowRewardedAd stopped the clock; without this the game would stay frozen after an
    // advertisement that never appeared.
    engine::Time::SetTimeScale(1);
    Log::Info("xxx -> OnRewardedAdFailedToDisplayEvent");
    _rewardedAdIsWatching = false;
    LoadRewardedAd();
  });
  ev.Displayed.Add(this, [this](const AdInfo&) {
    Log::Info("AdUnitService.OnRewardedAdDisplayedEvent");
    _rewardedAdIsWatching = true;
  });
  ev.Clicked.Add(this, [](const AdInfo&) { Log::Info("AdUnitService.OnRewardedAdClickedEvent"); });
  ev.Hidden.Add(this, [this](const AdInfo&) {
    engine::Time::SetTimeScale(1);
    Log::Info("xxx -> OnRewardedAdDismissedEvent");
    _rewardedAdIsWatching = false;
    LoadRewardedAd();
  });
  ev.RewardReceived.Add(this, [this](const AdInfo&) { _rewardedAdIsWatching = false; });
  ev.RevenuePaid.Add(this, [](const AdInfo&) { engine::Time::SetTimeScale(1); });
}

void AdUnitController::SubscribeInterstitialEvents(AdNetwork& network) {
  auto& ev = network.Interstitial;
  ev.Loaded.Add(this, [this](const AdInfo&) {
    Log::Info("Interstitial loaded");
    _interstitialRetryAttempt = 0;
    pendingInterstitialRetry_ = 0;
  });
  ev.LoadFailed.Add(this, [this](const std::string&, AdErrorCode code) {
    engine::Time::SetTimeScale(1);
    _interstitialRetryAttempt += 1;
    const float delay = RetryDelay(_interstitialRetryAttempt);
    Log::Info("Load failed: ", AdErrorCodeName(code), "\nRetrying in ", delay, "s...");
    // Nothing to fill is a network's ordinary answer (and the desktop's
    // only one without an account); only a real failure is worth a warning.
    if (code == AdErrorCode::NoFill)
      Log::Info("Interstitial failed to load with error code: ", AdErrorCodeName(code));
    else
      Log::Warning("Interstitial failed to load with error code: ", AdErrorCodeName(code));
    ScheduleRetry(false, delay);
  });
  ev.Displayed.Add(this,
                   [](const AdInfo& info) { Log::Info("Interstitial displayed : [adInfo] : ", info.networkName); });
  ev.DisplayFailed.Add(this, [this](AdErrorCode, const AdInfo&) {
    engine::Time::SetTimeScale(1);
    LoadInterstitial();
  });
  ev.Hidden.Add(this, [this](const AdInfo&) {
    engine::Time::SetTimeScale(1);
    LoadInterstitial();
    // Raised last, when the clock runs again and the next interstitial has been requested.
    InterstitialAdCompleted.Invoke();
  });
  ev.RevenuePaid.Add(this, [](const AdInfo&) { engine::Time::SetTimeScale(1); });
}

// Retries wait in real time: the game clock stands still while an
// advertisement shows and runs double under the speed boost, neither of
// which should change how long the network is left alone.
void AdUnitController::ScheduleRetry(bool rewarded, float delay) {
  (rewarded ? pendingRewardedRetry_ : pendingInterstitialRetry_) = delay;
  // The lambda captures nothing and takes its values as parameters, because those are copied into
  // the coroutine's frame. Captures would live in the temporary lambda, which is gone by the time
  // the wait ends.
  StartCoroutine([](AdUnitController* self, bool forRewarded, float wait) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime{wait};
    if (forRewarded) {
      // Cleared before the load: should that fail at once, ScheduleRetry stores a new delay, which
      // clearing afterwards would erase.
      self->pendingRewardedRetry_ = 0;
      self->LoadRewardedAd();
    } else {
      self->pendingInterstitialRetry_ = 0;
      self->LoadInterstitial();
    }
  }(this, rewarded, delay));
}

bool AdUnitController::IsRewardedReady() const {
  engine::Engine* e = engine::Engine::Current();
  // The engine is checked first, so without one the answer is simply not ready and the network
  // isn't touched.
  return e && AdNetwork::Get().IsRewardedAdReady(_settings.GetRewardedUnitId());
}

bool AdUnitController::IsInterstitialReady() const {
  engine::Engine* e = engine::Engine::Current();
  return e && AdNetwork::Get().IsInterstitialReady(_settings.GetInterstitialUnitId());
}

// The callback gets the readiness found at the moment of the call, and gets it before this method
// returns. Callers must therefore have stored whatever the callback reads, as AdHandler does with
// its reason.
void AdUnitController::ShowRewardedAd(const std::string& shortCode, const std::function<void(bool)>& callback) {
  _currentRewardedShortCode = shortCode;
  if (IsRewardedReady()) {
    if (callback) callback(true);
    AdNetwork::Get().ShowRewardedAd(_settings.GetRewardedUnitId(), shortCode);
    engine::Time::SetTimeScale(0);
  } else {
    if (callback) callback(false);
    Log::Info("xxx -> RewardedAdNotReady");
  }
}

void AdUnitController::ShowInterstitial() {
  if (IsInterstitialReady()) {
    AdNetwork::Get().ShowInterstitial(_settings.GetInterstitialUnitId());
    engine::Time::SetTimeScale(0);
  } else {
    Log::Info("Interstitial ad not ready");
  }
}

void AdUnitController::ShowBanner() { AdNetwork::Get().ShowBanner(_settings.GetBannerUnitId()); }
void AdUnitController::HideBanner() { AdNetwork::Get().HideBanner(_settings.GetBannerUnitId()); }
void AdUnitController::LoadRewardedAd() { AdNetwork::Get().LoadRewardedAd(_settings.GetRewardedUnitId()); }
void AdUnitController::LoadInterstitial() { AdNetwork::Get().LoadInterstitial(_settings.GetInterstitialUnitId()); }
