/*
 * Builds the summary by gathering the values first and then appending them in a fixed order.
 * Balances come from GameHandler, levels from PersistData, advertisement counts from the engine's
 * AdNetwork, and passengers and buses from RunStats. When one of the first three is absent its
 * values stay 0, so their keys are written either way.
 */
#include "app/summary.h"

#include <charconv>
#include <cmath>

#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/services/ad_network.h"
#include "game/core/game_handler.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"

namespace depot::app {
namespace {

void Number(std::string& out, double v) {
  // JSON has no form for infinity or NaN, so either is written as 0.
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  auto r = engine::number_text::ToChars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
// The name goes out unescaped, so it must hold no quotes or backslashes. Pass false for comma on
// the last field of an object, where JSON allows none.
void Field(std::string& out, const char* name, double v, bool comma = true) {
  out += '"';
  out += name;
  out += "\":";
  Number(out, v);
  if (comma) out += ',';
}
// Whole numbers keep every digit here. Unsigned counters are cast by the caller, since an unsigned
// long long would be ambiguous between the two overloads.
void Field(std::string& out, const char* name, long long v, bool comma = true) {
  out += '"';
  out += name;
  out += "\":";
  out += std::to_string(v);
  if (comma) out += ',';
}

}  // namespace

std::string SummaryJson(const RunTimes& t) {
  double balance = 0;
  long long gems = 0, level = 0, activeCity = 0;
  long long ticket = 0, speed = 0, capacity = 0, station = 0, density = 0, buildingType = 0;
  if (GameHandler* wallet = GameHandler::instance.Get()) {
    balance = wallet->CurrentBalance;
    gems = wallet->CurrentGemBalance;
  }
  if (PersistData* persist = PersistData::instance.Get(); persist && persist->GameData) {
    const NewGameDataModel& data = *persist->GameData;
    level = data.Player->Level;
    activeCity = data.ActiveCityIndex;
    // An index outside Cities is still reported as active_city, but the city's levels stay 0.
    if (activeCity >= 0 && static_cast<size_t>(activeCity) < data.Cities.size()) {
      const NewCityModel& city = *data.Cities[static_cast<size_t>(activeCity)];
      ticket = city.Bus->TicketLevel;
      speed = city.Bus->SpeedLevel;
      capacity = city.Bus->CapacityLevel;
      station = city.Station->StationCapacityLevel;
      density = city.People->DensityLevel;
      buildingType = city.Station->StationBuildingType;
    }
  }
  long long interstitials = 0, rewardeds = 0;
  if (engine::Engine* e = engine::Engine::Current())
    if (engine::AdNetwork* ads = e->FindService<engine::AdNetwork>()) {
      interstitials = ads->Shown(engine::AdFormat::Interstitial);
      rewardeds = ads->Shown(engine::AdFormat::Rewarded);
    }
  std::string out = "{";
  Field(out, "game_seconds", t.gameSeconds);
  Field(out, "wall_seconds", t.wallSeconds);
  Field(out, "frames", static_cast<long long>(t.frames));
  if (t.cpuSeconds >= 0) Field(out, "cpu_seconds", t.cpuSeconds);
  Field(out, "balance", balance);
  Field(out, "gems", gems);
  Field(out, "player_level", level);
  Field(out, "active_city", activeCity);
  Field(out, "passengers_served", static_cast<long long>(RunStats::passengersServed));
  Field(out, "buses_sent", static_cast<long long>(RunStats::busesSent));
  out += "\"city\":{";
  Field(out, "TicketLevel", ticket);
  Field(out, "SpeedLevel", speed);
  Field(out, "CapacityLevel", capacity);
  Field(out, "StationCapacityLevel", station);
  Field(out, "DensityLevel", density);
  Field(out, "StationBuildingType", buildingType, false);
  out += "},\"ads\":{";
  Field(out, "interstitial", interstitials);
  Field(out, "rewarded", rewardeds, false);
  out += "}}";
  return out;
}

}  // namespace depot::app
