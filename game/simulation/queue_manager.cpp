/*
 * Keeps the station's shared lists and judges room by comparing their sizes with the active city's
 * capacities.
 */
#include "game/simulation/queue_manager.h"

#include "game/core/new_city_model.h"
#include "game/simulation/active_city.h"
#include "game/simulation/simple_nav.h"

void QueueManager::Awake() {
  // The first manager to wake holds the instance, and OnDestroy clears it only for that holder.
  if (!instance) instance = this;
  pedsInStationList.clear();
  pedsInLineList.clear();
  positionList.clear();
}

// Listeners show the initial state before the first passenger arrives.
void QueueManager::Start() { FireUpdateQueueEvent(); }

void QueueManager::OnDestroy() {
  if (instance == this) instance.Clear();
}

bool QueueManager::CanAddToStation() const { return CanAddToStation(ActiveCity()); }

// Stores the result with the four inputs that the inline CanAddToStation compares; a further input
// to the capacity must be added in both places.
void QueueManager::RefreshCapacity(const NewStationModel& station) const {
  capacityMemo_ = {&station, station.StationCapacityLevel, station.Parameters->StationCapacityBaseVal,
                   station.CapacityMultiplier2, station.StationCapacityCurrentVal()};
}

bool QueueManager::CanAddToLine() const {
  const NewCityModel* city = ActiveCity();
  if (!city) return false;
  // With a capacity of 5, four entries leave room and five do not.
  return static_cast<int64_t>(pedsInLineList.size()) < city->Station->QueueCapacityCurrentVal();
}

void QueueManager::FireUpdateQueueEvent() {
  if (OnUpdateQueue.Count() > 0) OnUpdateQueue.Invoke();
}

engine::Vec3 QueueManager::PointPosition(const engine::Ref<engine::GameObject>& point) const {
  if (engine::GameObject* o = point.Get()) return o->transform().position();
  return transform().position();
}
