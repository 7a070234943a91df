#pragma once
// The four timed bonuses of a city scene, all earned by watching a rewarded
// advertisement, and the boost panel's display:
//
// - the profit boost (every ticket pays double; 2 hours per advertisement,
//   at most 12 hours stored) and the speed boost (the game clock runs at
//   double rate). Both run down in real time, so neither the speed boost
//   itself nor a paused clock changes how long they last. Each carries a
//   streak: the sixth grant pays a prize once (100 gems, or 780 more seconds
//   of speed) and starts a 12-hour lock, after which the streak starts over;
// - the half-cost window: purchase prices are halved for 30 s of real time;
// - the free-upgrade offer: 1 to 3 free levels of two different upgrades.
//
// The manager writes the engine's time scale every frame: 2 while the speed
// boost lasts, otherwise 1. Every scene reference is optional.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Button;
class Image;
class LocalizedText;
class Slider;
class Text;
}  // namespace engine
class AdButton;
struct BoostModel;

class BoostManager : public engine::Component {
 public:
  static inline engine::Instance<BoostManager> instance;

  static constexpr float kMaxBoostTime = 43200;      // cap of both boosts and length of a streak lock
  static constexpr float kMaxSpeedBoostTime = 1500;  // full scale of the speed display
  static constexpr float kHalfCostWindow = 30;
  static constexpr int32_t kStreakLength = 6;
  static constexpr int32_t kProfitStreakGems = 100;
  static constexpr float kSpeedStreakSeconds = 780;

  // The wall clock in 100 ns ticks since 0001-01-01 (local time). Tests set
  // it; unset, the system clock is read.
  static inline std::function<uint64_t()> NowTicks;

  engine::Ref<engine::Button> AddProfitBoostButton;
  engine::Ref<engine::LocalizedText> AddProfitBoostButtonText;
  engine::Ref<engine::GameObject> ProfitBoostClaimEffect;
  engine::Ref<engine::Slider> RemainingProfitBoostProgress;
  engine::Ref<engine::Text> RemainingProfitBoostTimeText;
  std::array<engine::Ref<engine::GameObject>, 6> CounterPoints;
  engine::Ref<engine::GameObject> profitTimes;
  uint64_t profitBoostStartTime = 0;
  bool wonBoostProfit = false;

  engine::Ref<engine::Button> AddSpeedBoostButton;
  engine::Ref<engine::Text> AddSpeedBoostButtonText;
  engine::Ref<engine::Slider> RemainingSpeedBoostProgress;
  engine::Ref<engine::Text> RemainingSpeedBoostTimeText, SpeedBoostTimeText;
  engine::Ref<engine::GameObject> SpeedBoostObject;
  std::array<engine::Ref<engine::GameObject>, 6> SpeedBoostCounterPoints;
  uint64_t speedBoostStartTime = 0;
  bool wonBoostSpeed = false;

  // Read by the upgrade manager when it refreshes the purchase prices.
  float HalfCostMultiplier = 1;
  float HalfCostTimer = -1;  // remaining half-cost window; negative: none
  engine::Ref<engine::GameObject> HalfCostGiftPanel, InformationImage;
  std::vector<engine::Ref<engine::GameObject>> discountImages;
  engine::Ref<engine::Image> Bar;

  engine::Ref<engine::GameObject> UpgradeGiftPanel;
  std::array<engine::Ref<engine::GameObject>, 5> GiftKind1Icons, GiftKind2Icons;
  engine::Ref<engine::Text> LevelText_1, LevelText_2;
  int32_t GiftUpgradeKind1 = 0;
  int32_t GiftUpgradeKind2 = 1;
  int32_t levelCount = 1;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void AddProfitBoost(float seconds);
  void AddSpeedBoost(float seconds);
  void WatchAdFor3HrsBoost();
  void SpeedWatchAdFor3HrsBoost();

  void ShowHalfCostAd();
  void HalfCostReward(bool completed);

  void GetUpdatePanel();
  void ShowUpgradeGiftsAd();
  void UpgradeGiftsReward(bool completed);
  // 0 passenger density, 1 station capacity, 2 bus ticket, 3 bus speed,
  // 4 bus capacity; other values do nothing.
  void ApplyGiftUpgrade(int32_t kind);

  static uint64_t CurrentTicks();

 private:
  struct Streak {
    int32_t* counter;
    float* duration;
    uint64_t* lockStart;
    bool* lock;
    std::array<engine::Ref<engine::GameObject>, 6>* marks;
    engine::Ref<engine::Button>* button;
    const char* prefKey;
    bool profit;
  };
  Streak ProfitStreak(BoostModel& b);
  Streak SpeedStreak(BoostModel& b);
  void UpdateStreak(const Streak& s);
  void StartLock(const Streak& s);
  void UpdateHalfCost();
  void UpdateProfitPanel(BoostModel& b);
  void UpdateSpeedDisplay(BoostModel& b);
  void Granted();
  bool isInstance_ = false;
  // The ad parts of the two boost buttons as last found: the displays
  // switch them every frame, and finding one walks the button's components
  // with a cast each.
  engine::Ref<AdButton> profitAd_;
  engine::Ref<AdButton> speedAd_;
};
