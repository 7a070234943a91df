/*
 * Points the queue manager at this building's entry and exit when enabled; the latest activation
 * wins.
 */
#include "game/simulation/building_station.h"

#include "game/simulation/queue_manager.h"

void Building_Station::OnEnable() {
  QueueManager* queue = QueueManager::instance.Get();
  if (!queue) return;
  queue->StationPosition = EnterPoint;
  queue->StationExit = ExitPoint;
}
