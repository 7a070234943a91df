#pragma once
// The player's one level across all cities. Money earned in play (and only
// that: offline earnings, collected advertisement money and level rewards
// do not count) fills a bar toward a target of 90 seconds of the current
// profit; a full bar shows the level-up button, and a level-up pays a reward
// of 36 seconds of profit through the main screen's level-up panel. The
// rank title changes every ten levels.
//
// The same component runs the interstitial schedule: one attempt 60 s of
// game time after the scene starts and after each closed interstitial,
// retried every 5 s while none is ready or a rewarded advertisement plays.
//
// Every scene reference is optional.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/progression/rank_table.h"

namespace engine {
class LocalizedText;
class Slider;
class Text;
}  // namespace engine
class Timer;

class PlayerLevelHandler : public engine::Component {
 public:
  static inline engine::Instance<PlayerLevelHandler> instance;
  // Raised after start-up and after each level-up.
  static inline engine::Event<> OnLevelChange;

  static constexpr float kFirstInterstitialDelay = 60;
  static constexpr float kInterstitialRetryDelay = 5;
  static constexpr const char* kInterstitialTimerKey = "InterstitialAds";

  engine::Ref<engine::Text> PlayerLevelText;
  engine::Ref<engine::LocalizedText> PlayerLevelTextParam;
  engine::Ref<engine::Slider> playerProgressBar;
  engine::Ref<engine::GameObject> LevelUpButton;
  engine::Ref<engine::LocalizedText> RankText;

  float playerBarFillSpeed = 0.5f;
  float progressBarTarget = 0;
  double targetBalance = 0;
  double amountEarned = 0;
  bool isChangePositive = false;
  bool isProgressBarFilling = false;
  std::shared_ptr<Timer> _interstitialTimer;
  int32_t _interstitialAdsCurrentTimer = 0;
  std::array<std::string, RankTable::kCount> RankList;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A positive earning that counts toward the level (the wallet reports it).
  void BalanceChangedPositively(double amount);
  void UpdateUI();
  void playerLevelUp();
  bool IsLevelEnoughFor(int32_t required) const;
  // The earnings reached the target (what the level-up button shows).
  bool CanLevelUp() const;
  // 36 seconds of the current profit.
  double CalculateReward() const;
  // 90 seconds of the current profit; also shows the rank of the current level.
  double getTargetToLevelUp();
  void setStrings();

  void StartInterstitialAdsTimer(float duration);
  void OnInterstitialAdsTimerUpdate(float time);
  void OnInterstitialAdCompleted();

  // Reporting hook for level-ups (only in the Global edition); sends nothing.
  void LogLevelUpEvent(int32_t level) { (void)level; }

  // The bar's fill, also without a slider in the scene.
  float BarValue() const { return barValue_; }
  int32_t Level() const;

 private:
  void CheckProgress();
  void SetBar(float value);
  void ShowLevel();
  bool isInstance_ = false;
  engine::Connection positiveEarning_, levelUpAsked_;
  float barValue_ = 0;
};
