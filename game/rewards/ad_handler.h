#pragma once
// Turns a request for a rewarded advertisement into its reward. A button
// records the reason (and its source), the request goes through the
// RewardedsHandler on the same object to the advertisement wrapper, and on
// a completed request PayReward grants what the reason says: boost time at
// once; money and rush hours arm the collect button of the reward-information
// panel, where the player collects them.
//
// The handler lives for the whole run; a second one destroys its object.
#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/instance.h"

enum class AdType : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

class AdHandler : public engine::Component {
 public:
  enum class RewardReason : int32_t {
    Nothing = 0,
    ProfitBoost = 1,
    SpeedBoost = 2,
    Bonus = 3,
    FreeReward_Bonus = 4,
    RushHour = 5,
    GoldenBus = 6,
  };
  enum class SourceButton : int32_t {
    WelcomeBack = 0,
    LevelUp = 1,
    AirDrop = 2,
    ProfitBoost = 3,
    TimeTravel = 4,
    RushHour = 5,
    SpeedBoost = 6,
    Nothing = 7,
    GoldenBus = 8,
    RewardPanel = 9,
    GiftBus_Speed = 10,
    GiftBus_Ticket = 11,
    GiftBus_Capacity = 12,
    Boost_2xSpeed = 13,
    Boost_Profit = 14,
    Upgrades_Ticket = 15,
    Upgrades_Speed = 16,
    Upgrades_Seats = 17,
    Upgrades_NewStation = 18,
    Upgrades_Attraction = 19,
    Upgrades_StationCapacity = 20,
    Build_Bank = 21,
    Build_GasTank = 22,
    Build_FastFood = 23,
    Build_BillBoard = 24,
    Build_Trees = 25,
    Build_Decorations = 26,
  };
  enum class PublishVersion : int32_t { Global = 0, Tovrel = 1 };

  static inline engine::Instance<AdHandler> instance;
  // Raised whenever isRewardedReady is set.
  static inline engine::Event<> OnRewardedStatusChanged;

  static constexpr float AD_INTERVAL = 120;
  static constexpr float kTimeTravelCooldown = 180;
  static constexpr float kProfitBoostSeconds = 7200;
  static constexpr float kSpeedBoostSeconds = 120;

  static bool isRewardedReady() { return _isRewardedReady; }
  static void SetRewardedReady(bool ready);
  static PublishVersion CurrentVersion() { return _currentVersion; }

  float lastAdTime = 0;
  bool rewardConfirmed = false;
  double bonusAmount = 0;
  SourceButton CurrentSource = SourceButton::Nothing;
  RewardReason reason = RewardReason::Nothing;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SetLastAdTime();
  bool canShowInterstitialYet() const;
  bool isAdReady(AdType type) const;

  void ShowRewardedAdForProfitBoost();
  void ShowRewardedAdForSpeedBoost();
  void ShowRewardedAd(double amount);
  void ShowRewardedAdForFreeReward(double amount);
  void ShowRewardedAdForRushHour() { reason = RewardReason::RushHour; }
  void ShowRewardedAdForGoldenBus() { reason = RewardReason::GoldenBus; }
  void PayReward();
  void PayRewardOnFail();
  // Interstitials come from the player level's schedule; these entry points
  // show nothing.
  void ShowInterstitial();
  void ShowBannerAd() {}

  // Reporting hooks: where a request and a completed request would be
  // reported. They send nothing.
  void LogRewardedAdDemandedEvent() {}
  void LogRewardedAdSuccessfulEvent() {}

 private:
  static inline bool _isRewardedReady = false;
  static inline PublishVersion _currentVersion = PublishVersion::Global;
  bool isInstance_ = false;
  uint64_t cooldownReadAt_ = 0;  // the preferences' revision cooldown_ was read at; 0 never
  float cooldown_ = 0;
};
