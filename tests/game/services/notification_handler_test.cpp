/*
 * Checks which reminders are scheduled when the game quits. Start builds the save data and the
 * handler, a test adjusts the live model, and QuitAndRead ends the run and returns the schedule
 * file as text. The model must be changed before quitting, since the reminders are worked out from
 * it at that moment. After a quit, Start has to be called again before the next round.
 */
#include "game/services/notification_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data_dir.h"
#include "engine/services/local_notifications.h"
#include "game/core/boost_model.h"
#include "game/core/building_model.h"
#include "game/core/game_setting_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"
#include "support/test_world.h"

namespace {

class QuitReminders : public depot::testing::TestWorld {
 protected:
  NewGameDataModel& Start() {
    engine::GameObject::Create("PersistData")->AddComponent<PersistData>();
    engine::GameObject::Create("NotificationHandler")->AddComponent<NotificationHandler>();
    Frames(2);
    return *PersistData::instance->GameData;
  }
  NewCityModel& City(NewGameDataModel& data) { return *data.Cities[static_cast<size_t>(data.ActiveCityIndex)]; }
  // Quits the run (saving, then preparing the reminders) and reads what was scheduled.
  std::string QuitAndRead() {
    Restart();
    std::string file;
    engine::files::ReadAll(dataDir() + "/notifications/scheduled.json", file);
    return file;
  }
};

// The two tank flags and the delay in seconds expected for them.
struct TankCase {
  bool tank1, tank2;
  int cap;
};

TEST_F(QuitReminders, ComeBackReminderFiresWhenOfflineEarningsStopGrowing) {
  // With no tank the reminder comes after 4 hours (14400 s), with the first after 8 and with both
  // after 12. Each round sets the switch and both tanks itself, so it does not lean on what an
  // earlier round saved.
  for (TankCase c : {TankCase{false, false, 14400}, TankCase{true, false, 28800}, TankCase{true, true, 43200}}) {
    NewGameDataModel& data = Start();
    data.GameSettings->Notifications = true;
    City(data).GasTank1->IsUnlocked = c.tank1;
    City(data).GasTank2->IsUnlocked = c.tank2;
    const std::string file = QuitAndRead();
    EXPECT_NE(file.find("\"id\":\"come_back\""), std::string::npos) << c.cap;
    EXPECT_NE(file.find("\"delaySeconds\":" + std::to_string(c.cap)), std::string::npos) << c.cap;
    EXPECT_EQ(file.find("boost_profit"), std::string::npos);
  }
}

TEST_F(QuitReminders, RunningProfitBoostGetsAReminderForItsEnd) {
  NewGameDataModel& data = Start();
  data.GameSettings->Notifications = true;
  data.Boosts->ProfitBoostDuration = 3725.5f;  // 1 h 2 min 6 s, rounded up
  const std::string file = QuitAndRead();
  EXPECT_NE(file.find("\"id\":\"boost_profit\""), std::string::npos);
  EXPECT_NE(file.find("\"delaySeconds\":3726"), std::string::npos);
  EXPECT_NE(file.find("\"title\":\""), std::string::npos);
  // Finding the raw text key in the file would mean that the lookup had been skipped.
  EXPECT_EQ(file.find("notif_boost_profit_title"), std::string::npos) << "titles are translated";
}

TEST_F(QuitReminders, SwitchedOffNotificationsScheduleNothing) {
  NewGameDataModel& data = Start();
  data.GameSettings->Notifications = false;
  // A running boost gives the handler something to schedule, so the empty list below is due to the
  // switch alone.
  data.Boosts->ProfitBoostDuration = 100;
  EXPECT_EQ(QuitAndRead(), "[\n]\n");
}

TEST_F(QuitReminders, SubscriptionLeavesWithTheHandler) {
  Start();
  EXPECT_EQ(PersistData::OnQuitSaved.Count(), 1u);
  // The event is static and outlives the handler, so a subscription left behind would still be
  // called at the next quit.
  engine::Destroy(NotificationHandler::instance->gameObject());
  Frames(1);
  EXPECT_EQ(PersistData::OnQuitSaved.Count(), 0u);
}

}  // namespace
