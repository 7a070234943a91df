#include "game/presentation/queue_info_bar.h"

#include "engine/ui/image.h"
#include "game/core/new_city_model.h"
#include "game/simulation/active_city.h"
#include "game/simulation/queue_manager.h"

void QueueInfoBar::Refresh() {
  const QueueManager* queue = QueueManager::instance.Get();
  const NewCityModel* city = ActiveCity();
  if (!queue || !city) return;
  count1 = static_cast<float>(queue->pedsInStationList.size());
  count2 = static_cast<float>(city->Station->StationCapacityCurrentVal());
  // A capacity of 0 only comes from damaged tuning; show an empty bar then.
  if (engine::Image* image = bar.Get()) image->fillAmount = count2 > 0 ? count1 / count2 : 0.0f;
}
