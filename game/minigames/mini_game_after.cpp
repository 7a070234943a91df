/*
 * Works out a reward from stored stars and pays it once the player picks one of two offers.
 * OnEnable reads the preferences and fixes the amount, and the first Update writes the labels and
 * sets the multiplier. Close pays the plain amount at once, while Show_AD pays through
 * CompleteMethod after a completed advertisement. Both end in Pay and then onPaid, which is
 * expected to close the panel.
 */
#include "game/minigames/mini_game_after.h"

#include <string>

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/coin_spawner.h"
#include "game/ui/game_ui.h"

namespace {

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
  if (engine::Text* label = ref.Get()) label->text = value;
}

// Wallet, coin effect and reward message are independent: a missing one is skipped and the others
// still run. The coin number only sets how many coins are spawned, not the amount paid.
void Pay(double amount, bool effectLevelProgress, int coins) {
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(amount, effectLevelProgress);
  if (CoinSpawner* spawner = CoinSpawner::instance.Get()) spawner->SpawnCoins(CoinType::Coin, coins);
  if (GameUI* ui = GameUI::instance.Get())
    ui->SetRewardMessageAmount(MoneyFormat::DefaultV2(amount), GameUI::AdRewardType::Money);
}

}  // namespace

int32_t MiniGameAfter::MultiplierFor(int32_t source) {
  switch (source) {
    case 1:
      return 3;
    case 2:
      return 4;
    case 3:
      return 6;
    default:
      return 1;
  }
}

void MiniGameAfter::ShowStars() {
  SetText(Description, engine::Localization::Translate("mg_result_stars", {{"VALUE", std::to_string(stars_)}}));
}

void MiniGameAfter::OnEnable() {
  stars_ = engine::PlayerPrefs::GetInt("TicketStarAmount", 0);
  ShowStars();
  const GameHandler* wallet = GameHandler::instance.Get();
  // A profit of 10 per second and 3 stars give 10 x 3 x 8 = 240. Without a wallet the reward is 0.
  count = (wallet ? wallet->ProfitPerSecond() : 0.0) * static_cast<double>(stars_) * 8.0;
  MiniGameSource = engine::PlayerPrefs::GetInt("MiniGameSource", 0);
  shown_ = false;
}

void MiniGameAfter::Update() {
  if (shown_) return;
  shown_ = true;
  // The welcome-back may open the panel while the city is still loading,
  // before its labels are wired: the star count is written again here.
  ShowStars();
  SetText(DescriptionCount, MoneyFormat::Default(count));
  // CompleteMethod uses this value later, so the payout matches the button: source 2 turns 240
  // into 960.
  multi = MultiplierFor(MiniGameSource);
  SetText(ButtonText, MoneyFormat::Default(count * static_cast<double>(multi)));
  SetText(MultiText, "x" + std::to_string(multi));
  // Cleared only after OnEnable has copied the stars, so opening the panel again does not offer
  // the same stars twice.
  engine::PlayerPrefs::SetInt("TicketStarAmount", 0);
  engine::PlayerPrefs::SetInt("miniGameEnded", 0);
}

void MiniGameAfter::OnDisable() { engine::PlayerPrefs::SetInt("MiniGameSource", 0); }

void MiniGameAfter::Close() {
  Pay(count, false, kCoinsPlain);
  if (onPaid) onPaid();
}

void MiniGameAfter::Show_AD() {
  AdUnitController* ads = AdUnitController::Instance();
  if (!ads) {
    engine::Log::Warning("mini-game result: no advertisement service; the reward stays on offer");
    return;
  }
  engine::Ref<MiniGameAfter> self(this);
  // The panel can be gone by the time the advertisement ends; the reference then drops the result.
  ads->ShowRewardedAd("", [self](bool completed) {
    if (MiniGameAfter* panel = self.Get()) panel->CompleteMethod(completed);
  });
}

void MiniGameAfter::CompleteMethod(bool completed) {
  // A broken-off advertisement pays nothing and leaves the panel open, so the plain reward can
  // still be collected.
  if (!completed) return;
  Pay(count * static_cast<double>(multi), true, kCoinsWithAd);
  if (onPaid) onPaid();
}
