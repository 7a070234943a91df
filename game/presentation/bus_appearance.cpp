/*
 * Listens for capacity purchases only while enabled and leaves active just the body that BodyFor
 * picks; without an active city the bodies stay as they are.
 */
#include "game/presentation/bus_appearance.h"

#include <algorithm>

#include "game/core/new_city_model.h"
#include "game/progression/upgrades_manager.h"
#include "game/simulation/active_city.h"

int BusAppearance::BodyFor(int32_t capacity) {
  if (capacity <= 10) return 0;
  // Subtracting 1 keeps full tens in the lower body: 20 gives 1, 21 gives 2.
  return std::min(7, (capacity - 1) / 10);
}

void BusAppearance::OnEnable() {
  UpgradesManager::OnUpdateBusCapacity.Add(this, [this] { UpdateAppearance(); });
  UpdateAppearance();
}

void BusAppearance::OnDisable() { UpgradesManager::OnUpdateBusCapacity.Remove(this); }

void BusAppearance::UpdateAppearance() {
  const NewCityModel* city = ActiveCity();
  if (!city) return;
  const int shown = BodyFor(city->Bus->CapacityCurrentVal());
  for (size_t i = 0; i < bodies.size(); ++i)
    if (engine::GameObject* body = bodies[i].Get()) body->SetActive(static_cast<int>(i) == shown);
}
