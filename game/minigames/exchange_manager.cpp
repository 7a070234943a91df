/*
 * Keeps the score and the shared state of the desk and moves it from one customer to the next. Win
 * and Lose both go through EndExchange, which counts the result and then either ends the visit or
 * clears the desk and spawns the next customer. Update watches the failure timer; TimeOut counts
 * nothing itself but sends the customer off with win set to false. The static fields are used by
 * the drawer slots and the piles as well and carry the phase between the classes.
 */
#include "game/minigames/exchange_manager.h"

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/feedback/ui_feedback.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/mini_game_return.h"
#include "game/minigames/star_panel_controller.h"

int32_t ExchangeManager::TotalGameCount() { return engine::PlayerPrefs::GetInt("ExchangeTotalGameCount", kCustomers); }

void ExchangeManager::TotalGameCount(int32_t value) {
  engine::PlayerPrefs::SetInt("ExchangeTotalGameCount", value);
  engine::PlayerPrefs::Save();
}

const char* ExchangeManager::Symbol(int32_t currency) {
  switch (currency) {
    case 0:
      return "$";
    case 1:
      return "\u20ac";
    case 2:
      return "\u00a3";
    default:
      return "?";
  }
}

// The static fields outlive a scene, so a new visit has to reset them here. A needed amount of 1
// keeps the slots' test of paid against needed false while nothing is paid.
void ExchangeManager::Awake() {
  gameStatus = GameStatus::CustomerComing;
  anyMoneyDrawing = false;
  StarPanelController::totalTime = kRoundSeconds;
  TotalGameCount(kCustomers);
  payBackNotesPlaced = 0;
  totalAmount = 0;
  neededTotalAmount = 1;
  instance = this;
}

void ExchangeManager::Start() {
  winCount = loseCount = 0;
  const int32_t total = TotalGameCount();
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(total, total);
}

void ExchangeManager::OnDestroy() {
  if (instance == this) instance.Clear();
}

// The result is null for an unknown currency, a slot outside the set or an empty reference; Press
// then takes no note. Testing for a negative slot first keeps the cast to size_t from turning it
// into a huge index.
engine::GameObject* ExchangeManager::NoteTemplate(int32_t currency, int32_t slot) const {
  const std::vector<engine::Ref<engine::GameObject>>* set = currency == 0   ? &Dollar
                                                            : currency == 1 ? &Euro
                                                            : currency == 2 ? &Sterling
                                                                            : nullptr;
  if (!set || slot < 0 || static_cast<size_t>(slot) >= set->size()) {
    engine::Log::Warning("exchange desk: no note template for currency ", currency, " slot ", slot);
    return nullptr;
  }
  return (*set)[static_cast<size_t>(slot)].Get();
}

// Not a plain query: once the last customer is counted, for example 4 wins and 2 losses out of 6,
// it also ends the game.
bool ExchangeManager::NewGameControl() {
  if (winCount + loseCount < TotalGameCount()) return true;
  GameEnded();
  return false;
}

void ExchangeManager::Win() { EndExchange(true); }
void ExchangeManager::Lose() { EndExchange(false); }

void ExchangeManager::EndExchange(bool win) {
  if (gameOver_) return;
  anyMoneyDrawing = false;
  payBackNotesPlaced = 0;
  (win ? winCount : loseCount)++;
  const int32_t total = TotalGameCount();
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(total - winCount - loseCount, total);
  // After the last customer the desk stays as it is; the clearing below is only for a customer who
  // follows.
  if (!NewGameControl()) return;
  totalAmount = 0;
  gameStatus = GameStatus::CustomerComing;
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  if (office) office->SetText("");
  // Gathered first and destroyed afterwards, so the walk over the objects is not disturbed by its
  // own deletions.
  std::vector<engine::GameObject*> piles;
  engine::Engine::Get().ForEachObject([&piles](engine::GameObject& o) {
    if ((o.name == "MoneyParent" || o.name == "GeriOdemeParent") && !o.IsDestroyed()) piles.push_back(&o);
  });
  for (engine::GameObject* p : piles) engine::Destroy(p);
  if (engine::GameObject* d = drawer.Get())
    if (auto* dr = d->GetComponent<ExchangeDrawer>()) dr->Close();
  for (const auto& slot : ExchangeDrawerMoney::All()) slot->NewGame();
  if (office) {
    if (engine::GameObject* target = engine::GameObject::Find("TableDropTarget")) engine::Destroy(target);
    if (engine::GameObject* tpl = office->characterTemplate.Get()) {
      engine::GameObject* next = engine::Instantiate(tpl);
      next->name = "Character";
      if (engine::GameObject* spawn = office->characterSpawnTransform.Get()) {
        next->transform().SetPosition(spawn->transform().position());
        next->transform().SetRotation(spawn->transform().rotation());
      }
      next->SetActive(true);
      if (auto* c = next->GetComponent<ExchangeCharacter>()) c->CreateCharacter();
    }
  }
}

void ExchangeManager::GameEnded() {
  // Keeps the panel, the sound and the delayed scene change from being started twice.
  if (gameOver_) return;
  gameOver_ = true;
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->EndGamePanelOpener();
  UiFeedback::PlaySound(UiFeedback::Sound::LevelUp);
  Invoke("SceneLoader", MiniGameReturn::kEndPanelSeconds, [this] { SceneLoader(); });
}

void ExchangeManager::SceneLoader() { MiniGameReturn::SceneLoader(); }

// Uses unscaled time, so a changed time scale does not shift the deadline: with failureTimerTime
// at 100, the time-out comes at the first update from 115 on.
void ExchangeManager::Update() {
  if (!StarPanelController::failureTimerOn) return;
  if (engine::Time::unscaledTime() < static_cast<double>(StarPanelController::failureTimerTime) + kTimeOutGrace) return;
  TimeOut();
}

void ExchangeManager::TimeOut() {
  // Cleared first so that Update does not time out the same exchange again on the next frame.
  StarPanelController::failureTimerOn = false;
  StarPanelController::failureTimerTime = 0;
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(false);
  // The exchange is over: no pile may still reach the leaving customer, so
  // the desk stops taking input until the next customer walks in.
  gameStatus = GameStatus::CustomerComing;
  ExchangeDrawerMoney::LockAll();
  if (ExchangeCharacter* customer = ExchangeCharacter::Current()) {
    customer->win = false;
    customer->TurnAndLeave();
  } else {
    engine::Log::Warning("exchange desk: time-out with no customer at the counter");
  }
  for (const char* name : {"MoneyParent", "GeriOdemeParent"})
    if (engine::GameObject* o = engine::GameObject::Find(name)) engine::Destroy(o);
}
