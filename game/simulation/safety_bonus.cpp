/*
 * Works out the danger-zone bonus from the active city's fare, passenger flow, seats and bus
 * speed, credits it to the wallet and announces the amount.
 */
#include "game/simulation/safety_bonus.h"

#include <algorithm>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_city_model.h"
#include "game/core/screen_events.h"
#include "game/simulation/active_city.h"

namespace SafetyBonus {

bool Pay() {
  const NewCityModel* city = ActiveCity();
  if (!city) return false;
  if (!city->GasTank1->IsUnlocked && !city->GasTank2->IsUnlocked) return false;
  const double ticket = city->Bus->TicketCurrentProfit();
  const float perSecond = city->People->DensityCurrentVal() / 60.0f;
  const int32_t seats = std::min(city->Station->StationCapacityCurrentVal(), city->Bus->CapacityCurrentVal());
  // Dividing by this makes a faster bus raise the bonus: fare 2, density 60, 20 seats and speed 5
  // give 2 * 1 * 20 / 20 = 2, and speed 10 gives 4.
  const float trips = 100.0f / city->Bus->SpeedCurrentVal();
  const double amount =
      ticket * static_cast<double>(perSecond) * static_cast<double>(seats) / static_cast<double>(trips);
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(amount, true);
  ScreenEvents::OnSafetyBonusPaid.Invoke(amount);
  return true;
}

}  // namespace SafetyBonus
