#pragma once
// One row of the city map: a city behind the player (sold), the current
// city, or a city ahead (grey, and offered for purchase once enough quests
// have been claimed). The row redraws itself whenever it is enabled, that
// is whenever the map opens.
//
// Buying a city makes it the active city, restarts the coins at the
// new-game balance, empties the level bar, restarts quest line 1 and goes
// through the boot scene into the new city's scene. The buy button charges
// the city's UnlockCost before it calls BuyLocation.
//
// Every scene reference is optional.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Image;
class LocalizedText;
class Text;
}  // namespace engine
class PriceTag;

class LocationRowHandler : public engine::Component {
 public:
  static constexpr engine::Color kAheadColor{0.5f, 0.5f, 0.5f, 1};

  int32_t Id = 0;
  engine::Ref<engine::GameObject> SoldBadge;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::LocalizedText> NameText;
  engine::Ref<engine::Text> EarningsText;
  engine::Ref<engine::LocalizedText> EarningsTextParams;
  engine::Ref<PriceTag> _buyButton;
  int32_t TargetTotalQuestCount = 0;
  // Marks the row of the city the player is in; optional.
  engine::Ref<engine::GameObject> CurrentBadge;
  // Runs between a purchase and the load into the new city, and calls
  // `load` when it is done (the scene shows a short celebration). Without
  // it the load follows at once.
  std::function<void(int32_t id, std::function<void()> load)> celebrate;

  void OnEnable() override;

  void BuyLocation();
  // City-purchase reporting hook; reports nothing.
  void TrackCityData(int32_t cityId);

  // 3^Id in single precision as default decimal text ("3", "9", ... "6561").
  static std::string EarningsValue(int32_t id);

 private:
  void Redraw();
};
