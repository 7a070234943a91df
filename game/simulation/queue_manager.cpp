#include "game/simulation/queue_manager.h"

#include "game/core/new_city_model.h"
#include "game/simulation/active_city.h"
#include "game/simulation/simple_nav.h"

void QueueManager::Awake() {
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

bool QueueManager::CanAddToStation(const NewCityModel* city) const {
  if (!city) return false;
  // Every waiting passenger asks every frame: the capacity is worked out
  // again only when one of its inputs changed.
  const NewStationModel& station = *city->Station;
  CapacityMemo& m = capacityMemo_;
  if (m.station != &station || m.level != station.StationCapacityLevel ||
      m.base != station.Parameters->StationCapacityBaseVal || m.multiplier != station.CapacityMultiplier2) {
    m = {&station, station.StationCapacityLevel, station.Parameters->StationCapacityBaseVal,
         station.CapacityMultiplier2, station.StationCapacityCurrentVal()};
  }
  return static_cast<int64_t>(pedsInStationList.size()) < m.capacity;
}

bool QueueManager::CanAddToLine() const {
  const NewCityModel* city = ActiveCity();
  if (!city) return false;
  return static_cast<int64_t>(pedsInLineList.size()) < city->Station->QueueCapacityCurrentVal();
}

void QueueManager::FireUpdateQueueEvent() {
  if (OnUpdateQueue.Count() > 0) OnUpdateQueue.Invoke();
}

engine::Vec3 QueueManager::PointPosition(const engine::Ref<engine::GameObject>& point) const {
  if (engine::GameObject* o = point.Get()) return o->transform().position();
  return transform().position();
}
