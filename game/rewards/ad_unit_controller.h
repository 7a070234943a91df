#pragma once
// The game's door to the advertisement network. When its scene starts it
// initialises the network and, once initialised, keeps one rewarded and one
// interstitial advertisement loaded: a new load starts after every display,
// display failure and, after a back-off of 2, 4, ... 64 seconds (real time),
// every load failure. While a full-screen advertisement is on screen the
// game clock is stopped (time scale 0); every close, failure or revenue
// event sets it back to 1, and the boost manager rewrites it every frame.
//
// ShowRewardedAd is the only rewarded request: with an advertisement ready
// it calls back with true at once, before the advertisement plays, so
// rewards are granted as it starts; otherwise it calls back with false.
//
// The object lives for the whole run; a second one destroys itself.
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/services/ad_network.h"
#include "game/core/ad_settings.h"
#include "game/core/singleton_behaviour.h"

class AdUnitController : public SingletonBehaviour<AdUnitController> {
 public:
  // Raised when an interstitial is closed.
  static inline engine::Event<> InterstitialAdCompleted;

  static constexpr int kMaxBackOffExponent = 6;  // retries wait at most 2^6 = 64 s

  AdSettings _settings;
  std::string _currentRewardedShortCode;
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  bool _rewardedAdIsWatching = false;

  AdUnitController();

  bool RewardedAdIsWatching() const { return _rewardedAdIsWatching; }
  bool IsRewardedReady() const;
  bool IsInterstitialReady() const;

  void ShowRewardedAd(const std::string& shortCode, const std::function<void(bool)>& callback);
  void ShowInterstitial();
  void ShowInterstitialTimeTravel() { ShowInterstitial(); }
  void ShowBanner();
  void HideBanner();
  void LoadRewardedAd();
  void LoadInterstitial();

  // The delay before the retry of the last load failure, in seconds (0 when
  // none is waiting); kept for the log and tests.
  float PendingRewardedRetry() const { return pendingRewardedRetry_; }
  float PendingInterstitialRetry() const { return pendingInterstitialRetry_; }

  void Start() override;
  void OnDestroy() override;

  // The back-off after `attempt` consecutive failures: 2^min(6, attempt) s.
  static float RetryDelay(int attempt);

 private:
  void OnInitialized();
  void SubscribeRewardedEvents(engine::AdNetwork& network);
  void SubscribeInterstitialEvents(engine::AdNetwork& network);
  void Unsubscribe();
  void ScheduleRetry(bool rewarded, float delay);

  bool subscribed_ = false;
  float pendingRewardedRetry_ = 0;
  float pendingInterstitialRetry_ = 0;
};
