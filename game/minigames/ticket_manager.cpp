/*
 * Prepares the shared state of a visit in Awake, then watches the failure timer that
 * StarPanelController sets. Once the grace has passed, TimeOut closes the round and hands the
 * decision to the current customer. GameEnded shows the end panel and leaves the scene after a
 * delay.
 */
#include "game/minigames/ticket_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/feedback/ui_feedback.h"
#include "game/minigames/mini_game_return.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/ticket_character.h"
#include "game/minigames/ticket_place_controller.h"
#include "game/minigames/ticket_ticket_controller.h"

namespace {
constexpr const char* kCountKey = "totalTicketCount";
constexpr int32_t kCountDefault = 14;
}  // namespace

int32_t TicketManager::GetTotalTicketCount() { return engine::PlayerPrefs::GetInt(kCountKey, kCountDefault); }

void TicketManager::Awake() {
  StarPanelController::totalTime = kRoundSeconds;
  engine::PlayerPrefs::SetInt(kCountKey, kCustomersPerVisit);
  // Statics outlive the scene, so looks from the last visit would still count as taken.
  CharacterSkinsUsedIndexes.clear();
  currentCorrectCount = 0;
  // The upper bound is excluded, giving 4 to 7.
  totalCorrectCount = engine::Random::Range(4, 8);
  instance = this;
}

void TicketManager::OnDestroy() {
  if (instance == this) instance.Clear();
}

TicketTicketController* TicketManager::RealTicket() const {
  engine::GameObject* o = realTicket.Get();
  return o ? o->GetComponent<TicketTicketController>() : nullptr;
}

void TicketManager::Update() {
  if (!StarPanelController::failureTimerOn) return;
  // A run-out stamped at 100 s leads to a time-out from 115 s on.
  if (engine::Time::unscaledTime() < static_cast<double>(StarPanelController::failureTimerTime) + kTimeOutGrace) return;
  TimeOut();
}

void TicketManager::TimeOut() {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(false);
  // The countdown ends and the timer clears even when no customer can take
  // the decision over.
  if (TicketCharacter* c = TicketPlaceController::CurrentCharacter())
    c->FailureTime();
  else
    engine::Log::Warning("ticket desk: time-out with no customer at the desk");
  // Stays off afterwards, because DOEnd has cleared started and the panel's Update no longer sets
  // it.
  StarPanelController::failureTimerOn = false;
  StarPanelController::failureTimerTime = 0.0f;
}

void TicketManager::GameEnded() {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->EndGamePanelOpener();
  UiFeedback::PlaySound(UiFeedback::Sound::LevelUp);
  Invoke("SceneLoader", MiniGameReturn::kEndPanelSeconds, [this] { SceneLoader(); });
}

void TicketManager::SceneLoader() { MiniGameReturn::SceneLoader(); }
