/*
 * Turns the game's state at quit into local reminders. Awake claims the single instance and
 * subscribes to the quit-time save; Start then restores the player's switch and asks for
 * permission a frame later. When the save signal fires, PrepareQuitReminders reads the live data,
 * works out the delays and passes them to the notification service under fixed ids.
 */
#include "game/services/notification_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/services/local_notifications.h"
#include "game/core/boost_model.h"
#include "game/core/building_model.h"
#include "game/core/game_setting_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"

namespace {

// Null when the index falls outside the list, so callers must check.
const NewCityModel* ActiveCity(const NewGameDataModel& data) {
  if (data.ActiveCityIndex < 0 || static_cast<size_t>(data.ActiveCityIndex) >= data.Cities.size()) return nullptr;
  return data.Cities[static_cast<size_t>(data.ActiveCityIndex)].get();
}

}  // namespace

void NotificationHandler::Awake() {
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
  quitSaved_ = PersistData::OnQuitSaved.Connect([this] { PrepareQuitReminders(); });
}

void NotificationHandler::OnDestroy() {
  // A rejected duplicate never subscribed, and clearing here would drop the surviving copy's
  // registration.
  if (!isInstance_) return;
  quitSaved_.Disconnect();
  instance.Clear();
  isInstance_ = false;
}

void NotificationHandler::Start() {
  if (!isInstance_) return;
  // The loaded settings start with reminders on; the player's switch says otherwise.
  RestoreSwitch();
  AskPermission();
}

void NotificationHandler::RestoreSwitch() {
  PersistData* persist = PersistData::instance.Get();
  if (!persist || !persist->GameData || !persist->GameData->GameSettings) return;
  // A missing key reads as 1, so reminders start switched on.
  persist->GameData->GameSettings->Notifications = engine::PlayerPrefs::GetInt(kSwitchKey, 1) != 0;
}

void NotificationHandler::AskPermission() { StartCoroutine(AskForPermission()); }

engine::Routine NotificationHandler::AskForPermission() {
  co_await engine::NextFrame{};
  engine::LocalNotifications::Get().RequestPermission();
}

void NotificationHandler::ScheduleNotification(int32_t hours, int32_t minutes, int32_t seconds,
                                               const std::string& title, const std::string& body,
                                               const std::string& id) {
  // Widening to 64 bits first avoids overflow: 600000 hours is 2160000000 seconds, past the 32-bit
  // limit.
  const int64_t delay = int64_t{std::max(0, hours)} * 3600 + int64_t{std::max(0, minutes)} * 60 + std::max(0, seconds);
  engine::LocalNotifications::Get().Schedule(id, title, body, delay);
}

int32_t NotificationHandler::OfflineCapSeconds() {
  const NewGameDataModel* data = LiveGameData::Get();
  const NewCityModel* city = data ? ActiveCity(*data) : nullptr;
  const int tanks = city ? (city->GasTank1 && city->GasTank1->IsUnlocked ? 1 : 0) +
                               (city->GasTank2 && city->GasTank2->IsUnlocked ? 1 : 0)
                         : 0;
  // Both tanks unlocked give 12 hours, either one alone gives 8, and none, or no active city,
  // gives 4.
  return tanks == 2 ? 43200 : tanks == 1 ? 28800 : 14400;
}

void NotificationHandler::PrepareQuitReminders() {
  const NewGameDataModel* data = LiveGameData::Get();
  if (!data) return;
  engine::LocalNotifications& service = engine::LocalNotifications::Get();
  const bool allowed = data->GameSettings && data->GameSettings->Notifications;
  // Missing settings count as switched off.
  if (!allowed) {
    service.CancelAll();
    return;
  }

  const int32_t cap = OfflineCapSeconds();
  ScheduleNotification(cap / 3600, cap % 3600 / 60, cap % 60, engine::Localization::Translate("notif_come_back_title"),
                       engine::Localization::Translate("notif_come_back_body"), kComeBackId);

  const float boost = data->Boosts ? data->Boosts->ProfitBoostDuration : 0;
  if (boost > 0 && std::isfinite(boost)) {
    // Rounded up so the reminder is not set for before the boost ends: 3725.2 becomes 3726, passed
    // on as 1 h, 2 min, 6 s.
    const int32_t total = static_cast<int32_t>(std::ceil(boost));
    ScheduleNotification(total / 3600, total % 3600 / 60, total % 60,
                         engine::Localization::Translate("notif_boost_profit_title"),
                         engine::Localization::Translate("notif_boost_profit_body"), kBoostId);
  } else {
    // A reminder left from an earlier quit could otherwise announce a boost that is no longer
    // running.
    service.Cancel(kBoostId);
  }
}
