#pragma once
// The station's bookkeeping: the passengers waiting inside the station in
// order of entry (buses take them from the front), whether the station can
// take one more, and the station's key points. Every change of the station
// list is announced through OnUpdateQueue.
//
// The passengers change the list themselves: a passenger appends itself on
// entering the station and removes itself when sent to a bus, and then
// fires the event.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "game/core/new_city_model.h"

class SimpleNav;

class QueueManager : public engine::Component {
 public:
  static inline engine::Instance<QueueManager> instance;
  static inline engine::Event<> OnUpdateQueue;

  // Where passengers leaving the station run to board the bus.
  engine::Ref<engine::GameObject> BusPoint;
  // Destination of passengers heading into the station, and where a called
  // passenger reappears; both follow the station building shown.
  engine::Ref<engine::GameObject> StationPosition;
  engine::Ref<engine::GameObject> StationExit;
  // The entrance used by the walking pedestrians.
  engine::Ref<engine::GameObject> entrancePosition;

  std::vector<engine::Ref<SimpleNav>> pedsInStationList;
  // The line in front of the station; nothing fills it.
  std::vector<engine::Ref<SimpleNav>> pedsInLineList;
  std::vector<engine::Vec3> positionList;

  QueueManager() = default;
  QueueManager(const QueueManager&) = delete;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Entries of the station list below the active city's station capacity.
  bool CanAddToStation() const;
  // The same for a city the caller already looked up. Every waiting
  // passenger asks every frame, so the answer from the capacity last worked
  // out is given here while none of its inputs changed.
  bool CanAddToStation(const NewCityModel* city) const {
    if (!city) return false;
    const NewStationModel& station = *city->Station;
    const CapacityMemo& m = capacityMemo_;
    if (m.station != &station || m.level != station.StationCapacityLevel ||
        m.base != station.Parameters->StationCapacityBaseVal || m.multiplier != station.CapacityMultiplier2)
      RefreshCapacity(station);
    return static_cast<int64_t>(pedsInStationList.size()) < capacityMemo_.capacity;
  }
  // Entries of the line below the active city's queue capacity.
  bool CanAddToLine() const;
  void FireUpdateQueueEvent();

  // The world position of a key point; the queue manager's own position
  // when the point is missing.
  engine::Vec3 PointPosition(const engine::Ref<engine::GameObject>& point) const;

 private:
  struct CapacityMemo {
    const NewStationModel* station = nullptr;
    int32_t level = 0;
    int32_t base = 0;
    float multiplier = 0;
    int32_t capacity = 0;
  };
  mutable CapacityMemo capacityMemo_;
  void RefreshCapacity(const NewStationModel& station) const;
};
