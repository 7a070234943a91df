#pragma once
// The daily-rewards calendar of a city scene: the seven days of the week
// with their rewards, the days taken and today's, and the one claim button.
// The rules are DailyRewardCalendar's; this component pays through the
// scene's wallet, shows the calendar on the main screen's "DailyRewardPanel"
// and gives the claim its feedback: a shower of 25 coins for the coins and of
// one gem icon a gem for the gems, a success haptic, the `Coins` sound and
// the request for the notification permission.
//
// The main screen polls Claimable() for its badge (GameUI::CheckDailyRewards).
// Every view reference is optional.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/core/money_format.h"
#include "game/rewards/daily_reward_calendar.h"

namespace engine {
class Button;
class Text;
class LocalizedText;
}  // namespace engine

class DailyRewards : public engine::Component {
 public:
  static inline engine::Instance<DailyRewards> instance;

  static constexpr int kCoinIcons = 25;

  // One day of the week on screen.
  struct DayView {
    engine::Ref<engine::Text> CoinsText;         // the coins it pays at today's profit
    engine::Ref<engine::GameObject> TakenMark;   // shown on the days taken
    engine::Ref<engine::GameObject> TodayFrame;  // shown around today's day
  };
  std::array<DayView, DailyRewardCalendar::kDays> Days;
  engine::Ref<engine::GameObject> View;  // the panel; the view follows the calendar while it is shown
  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::LocalizedText> StatusText;  // what today holds, or the time until the next claim

  DailyRewards();
  ~DailyRewards() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool Claimable() const;
  // Brings the view up to date with the calendar and the current profit.
  void Refresh();
  // The claim button's action: pays today's reward with its feedback and
  // closes the dialog so the coins are seen flying; nothing when no day can
  // be claimed now or the scene has no wallet.
  void Claim();

  const DailyRewardCalendar& calendar() const { return *calendar_; }

 private:
  class SceneWallet;
  std::unique_ptr<SceneWallet> wallet_;
  std::unique_ptr<DailyRewardCalendar> calendar_;
  bool isInstance_ = false;
  std::string shownStatus_;                                                // the status term and value last written
  std::array<MoneyFormat::Shown, DailyRewardCalendar::kDays> shownCoins_;  // each day's coins label
};
