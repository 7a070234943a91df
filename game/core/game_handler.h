#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/instance.h"

// The wallet of a city scene: the live coin and gem balances between a load
// and the next save, the answer to "can the player pay this", the active
// city's profit per second, a running frame-rate average, and the
// operations of the debug panel.
//
// Balances never go below 0. Every change raises OnUpdateBalance; amounts
// that are NaN or infinite are refused with a warning and change nothing,
// and sums past the largest double or int hold at it.
class GameHandler : public engine::Component {
 public:
  // The live wallet: the first one created, for as long as it lives.
  static inline engine::Instance<GameHandler> instance;
  static inline engine::Event<> OnUpdateBalance;
  static inline engine::Event<> OnUpdateGlobalProfitMultiplier;
  // Frames per second over the last ten frames of real time.
  static inline float AvgFPS = 0;

  static constexpr size_t kFpsWindow = 10;

  double CurrentBalance = 0;
  int32_t CurrentGemBalance = 0;
  std::vector<float> fpsValues;  // real frame times, oldest first

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetBalance(double amount);
  void SetGemBalance(int32_t amount);
  // Earnings pass effectLevelProgress true when they count towards the
  // player level; spending is a negative amount with the flag false.
  void AddToBalance(double amount, bool effectLevelProgress);
  void AddGemToBalance(int32_t amount);
  bool CanBuy(double amount) const;
  bool CanBuyWithGems(int32_t amount) const;

  // Coins per second of the active city: one bus cycle's tickets spread
  // over the cycle. Includes a running profit boost. 0 without a game state.
  double ProfitPerSecond() const;

  void AddGlobalProfitMultiplier(float multiplier);
  void MultiplyGlobalProfitMultiplier(float multiplier);

  // Debug panel.
  void CHEAT_FirstCity();
  void CHEAT_BurgerGame();
  void CHEAT_TicketGame();
  void CHEAT_ExchangeGame();
  void CHEAT_SmallMoney();
  void CHEAT_BigMoney();
  void CHEAT_AddGem();
  void CHEAT_5LevelUps();
  void CHEAT_ResetData();

 private:
  void RecordFrameTime(float seconds);
  void OpenMiniGame(int buildIndex, int source);
};
