#pragma once
// The currency-exchange desk: six customers a visit. Each hands over a pile
// of one currency; the machine counts it and asks for the amount in a second
// currency, which the player pays from the drawer note by note. The exchange
// is right when the paid total equals the amount exactly. Each exchange ends
// once: the leaving customer reports Win or Lose; a time-out 15 s after the
// countdown ran out sends the customer away and shuts the desk's input.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/minigames/exchange_game_status.h"

class LeftPanelController;

class ExchangeManager : public engine::Component {
 public:
  static inline engine::Instance<ExchangeManager> instance;
  static inline int32_t totalAmount = 0;
  static inline int32_t neededTotalAmount = 1;
  static inline int32_t selectedDrawerMoneyType = 0;
  static inline bool anyMoneyDrawing = false;
  static inline GameStatus gameStatus = GameStatus::CustomerComing;

  static constexpr int32_t kCustomers = 6;
  static constexpr float kRoundSeconds = 45.0f;
  static constexpr float kTimeOutGrace = 15.0f;
  static constexpr int kCurrencies = 3;
  static constexpr int kDenominations = 5;

  // Per currency, the five note templates; slot j is denomination j.
  std::vector<engine::Ref<engine::GameObject>> Dollar, Euro, Sterling;
  engine::Ref<LeftPanelController> leftPanel;
  engine::Ref<engine::GameObject> drawer;

  int32_t payBackNotesPlaced = 0;
  int32_t winCount = 0;
  int32_t loseCount = 0;

  static int32_t TotalGameCount();
  static void TotalGameCount(int32_t value);
  static const char* Symbol(int32_t currency);
  bool NewGameControl();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* NoteTemplate(int32_t currency, int32_t slot) const;
  void Win();
  void Lose();
  void GameEnded();
  void SceneLoader();
  bool GameOver() const { return gameOver_; }

 private:
  void EndExchange(bool win);
  void TimeOut();
  bool gameOver_ = false;
};
