/*
 * Holds the coin and gem balances of a scene and announces changes through OnUpdateBalance. Coin
 * amounts are checked for finiteness and gem amounts are clamped before they are stored. Profit
 * per second and the global multiplier are worked out on the state behind LiveGameData instead,
 * which may be absent. The debug commands go through the same balance operations, or ask other
 * components to act by raising WalletEvents.
 */
#include "game/core/game_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/wallet_events.h"

namespace {

constexpr double kLargestBalance = std::numeric_limits<double>::max();
constexpr int kCityZeroScene = 1;
constexpr int kBootScene = 0;

// True means the caller must return at once; the warning is already logged. A NaN let through
// would pass the "<= 0" clamp, since comparisons with it are false, and CanBuy would then refuse
// every price.
bool Refused(const char* operation, double amount) {
  if (std::isfinite(amount)) return false;
  engine::Log::Warning("GameHandler.", operation, ": ignored an amount of ", amount, "; the balance is unchanged");
  return true;
}

// The player record a multiplier operation may change, or null (with a
// warning) when there is none or the factor is not a number.
PlayerModel* PlayerForMultiplier(const char* operation, float multiplier) {
  NewGameDataModel* data = LiveGameData::Get();
  if (data == nullptr || data->Player == nullptr) {
    engine::Log::Warning("GameHandler.", operation, ": no game state is loaded");
    return nullptr;
  }
  if (!std::isfinite(multiplier)) {
    engine::Log::Warning("GameHandler.", operation, ": ignored a factor of ", multiplier);
    return nullptr;
  }
  // The game state keeps ownership, so callers use the pointer immediately and do not store it.
  return data->Player.get();
}

int32_t ClampedGems(int64_t gems) {
  if (gems < 0) return 0;
  if (gems > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(gems);
}

}  // namespace

void GameHandler::Awake() {
  if (!instance) instance = this;
}

void GameHandler::Start() {
  // Every display shows the balance once the scene runs, even before the
  // first change.
  OnUpdateBalance.Invoke();
}

// Unscaled time keeps the frame rate independent of how fast game time runs.
void GameHandler::Update() { RecordFrameTime(engine::Time::unscaledDeltaTime()); }

void GameHandler::RecordFrameTime(float seconds) {
  if (fpsValues.size() >= kFpsWindow) fpsValues.erase(fpsValues.begin());
  fpsValues.push_back(seconds);
  float sum = 0;
  for (float value : fpsValues) sum += value;
  // Inverts the mean frame time rather than averaging rates, so slow frames weigh more: nine
  // frames of 0.016 s and one of 0.1 s average 0.0244 s, about 41 FPS.
  AvgFPS = 1.0f / (sum / static_cast<float>(fpsValues.size()));
}

void GameHandler::SetBalance(double amount) {
  if (Refused("SetBalance", amount)) return;
  CurrentBalance = amount <= 0 ? 0 : amount;
  OnUpdateBalance.Invoke();
}

void GameHandler::SetGemBalance(int32_t amount) {
  CurrentGemBalance = amount < 0 ? 0 : amount;
  OnUpdateBalance.Invoke();
}

void GameHandler::AddToBalance(double amount, bool effectLevelProgress) {
  if (Refused("AddToBalance", amount)) return;
  // Raised before the balance changes, so listeners still see the old one. The sum below reads
  // CurrentBalance afterwards and therefore keeps any change a listener makes to it.
  if (amount > 0 && effectLevelProgress) WalletEvents::OnPositiveEarning.Invoke(amount);
  double sum = CurrentBalance + amount;
  // Two finite doubles can still add up to infinity, as 1.7e308 + 1e308 does; this brings the
  // result back to the largest double.
  if (sum > kLargestBalance) sum = kLargestBalance;
  // Overspending is not refused here: 100 plus -150 simply ends at 0. Callers need to ask CanBuy
  // first.
  CurrentBalance = sum <= 0 ? 0 : sum;
  OnUpdateBalance.Invoke();
}

void GameHandler::AddGemToBalance(int32_t amount) {
  // Widening to 64 bits first keeps the addition from overflowing: 2147483640 + 50 is computed
  // exactly, then held at 2147483647.
  CurrentGemBalance = ClampedGems(static_cast<int64_t>(CurrentGemBalance) + amount);
  OnUpdateBalance.Invoke();
}

bool GameHandler::CanBuy(double amount) const { return amount <= CurrentBalance; }

bool GameHandler::CanBuyWithGems(int32_t amount) const { return CurrentGemBalance >= amount; }

// With speed 5, density 25, both capacities 4 and a ticket profit of 8.928, a cycle lasts 75 / 5 =
// 15 s and ceil(15 * 25 / 60) = 7 people arrive. Only 4 fit, so the result is 4 * 8.928 / 15,
// about 2.38 coins per second.
double GameHandler::ProfitPerSecond() const {
  const NewGameDataModel* data = LiveGameData::Get();
  if (data == nullptr || data->ActiveCityIndex < 0 ||
      static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size()) {
    return 0;
  }
  const NewCityModel& city = *data->Cities[static_cast<size_t>(data->ActiveCityIndex)];

  // One bus cycle takes 75 / speed seconds; the passengers arriving in it
  // fill the bus up to the smaller of station and bus capacity.
  const float cycle = 75.0f / city.Bus->SpeedCurrentVal();
  // A speed of zero makes the cycle infinite and a negative one makes it negative; both count as
  // no income.
  if (!std::isfinite(cycle) || cycle <= 0) return 0;
  const float arrivals = std::ceil(cycle * (city.People->DensityCurrentVal() / 60.0f));

  int32_t passengers = std::min(city.Station->StationCapacityCurrentVal(), city.Bus->CapacityCurrentVal());
  // Compared as floats first, because converting a value too large for int32_t is undefined. NaN
  // fails every comparison and so needs its own test.
  if (std::isnan(arrivals) || arrivals < static_cast<float>(passengers)) {
    passengers = std::isnan(arrivals) ? 0 : static_cast<int32_t>(arrivals);
  }
  // A negative count (only from damaged tuning) would turn earnings into costs.
  if (passengers < 0) passengers = 0;

  return city.Bus->TicketCurrentProfit() * passengers / static_cast<double>(cycle);
}

void GameHandler::AddGlobalProfitMultiplier(float multiplier) {
  PlayerModel* player = PlayerForMultiplier("AddGlobalProfitMultiplier", multiplier);
  if (player == nullptr) return;
  player->GlobalProfitMultiplier += multiplier;
  OnUpdateGlobalProfitMultiplier.Invoke();
}

void GameHandler::MultiplyGlobalProfitMultiplier(float multiplier) {
  PlayerModel* player = PlayerForMultiplier("MultiplyGlobalProfitMultiplier", multiplier);
  if (player == nullptr) return;
  player->GlobalProfitMultiplier *= multiplier;
  OnUpdateGlobalProfitMultiplier.Invoke();
}

void GameHandler::CHEAT_FirstCity() { engine::SceneManager::LoadScene(kCityZeroScene); }

void GameHandler::OpenMiniGame(int buildIndex, int source) {
  engine::PlayerPrefs::SetInt("TicketStarAmount", 0);
  engine::SceneManager::LoadScene(buildIndex);
  engine::PlayerPrefs::SetInt("MiniGameSource", source);
}

// The literals 10, 11 and 12 in these three commands equal kBurger, kTicket and kExchange in
// build_index and must follow any renumbering of scenes.
void GameHandler::CHEAT_BurgerGame() { OpenMiniGame(10, 3); }

void GameHandler::CHEAT_TicketGame() { OpenMiniGame(11, 2); }

void GameHandler::CHEAT_ExchangeGame() { OpenMiniGame(12, 1); }

void GameHandler::CHEAT_SmallMoney() {
  // Half an hour (1800 s) of current profit. Without a game state this adds 0 coins, but the gems
  // still arrive.
  AddToBalance(ProfitPerSecond() * 60 * 30, true);
  AddGemToBalance(25);
}

void GameHandler::CHEAT_BigMoney() {
  AddToBalance(3.56e30, true);
  AddGemToBalance(125);
}

void GameHandler::CHEAT_AddGem() { AddGemToBalance(50); }

void GameHandler::CHEAT_5LevelUps() {
  if (WalletEvents::OnLevelUpAsked.Count() == 0) {
    engine::Log::Warning("GameHandler.CHEAT_5LevelUps: there is no player level in this scene");
    return;
  }
  for (int i = 0; i < 5; ++i) WalletEvents::OnLevelUpAsked.Invoke();
}

void GameHandler::CHEAT_ResetData() {
  // The save, the backup of the save before it (which the next load would
  // otherwise fall back to) and the legacy save go, and the preference store
  // is emptied; anything else in the data directory, such as unreadable files
  // kept aside, stays.
  WalletEvents::OnFinishSavesAsked.Invoke();
  const std::string saveDirectory = engine::DataDir::Path() + "/userData/";
  for (const char* file : {"default_1.5.dat", "default_1.5.dat.bak", "default.dat"}) {
    const std::string path = saveDirectory + file;
    // A file that does not exist is passed over silently; a failed deletion is logged and the
    // reset carries on.
    if (engine::files::Exists(path) && !engine::files::Remove(path)) {
      engine::Log::Warning("GameHandler.CHEAT_ResetData: could not delete ", path);
    }
  }
  WalletEvents::OnReloadAsked.Invoke();
  // This also drops start_level_1. When no save remains, SceneRedirect::Load finds the key
  // missing, writes it again and opens the first city.
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  engine::SceneManager::LoadScene(kBootScene);
}
