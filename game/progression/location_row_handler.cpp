/*
 * Draws one city row of the map and carries out the move to that city. Redraw compares the row's
 * Id with the active city's index: lower ones are sold, the equal one is current and higher ones
 * lie ahead. BuyLocation changes the live state and the preferences first and asks for the boot
 * scene only afterwards. Both look the city up through CityOf and stop early when it is missing.
 */
#include "game/progression/location_row_handler.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/player_model.h"
#include "game/core/price_tag.h"
#include "game/persistence/persist_data.h"
#include "game/progression/quest_manager.h"

namespace {

void Show(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

NewCityModel* CityOf(int32_t id) {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || id < 0 || static_cast<size_t>(id) >= data->Cities.size()) return nullptr;
  return data->Cities[static_cast<size_t>(id)].get();
}

}  // namespace

// Multiplies 1 by 3 once for each city before this one, so Id 0 gives 1 and Id 3 gives 27; the
// text's end is taken from result.ptr, not from a terminator.
std::string LocationRowHandler::EarningsValue(int32_t id) {
  float value = 1;
  for (int32_t i = 0; i < id; ++i) value *= 3.0f;
  std::array<char, 32> buffer{};
  const auto result = engine::number_text::ToChars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

void LocationRowHandler::OnEnable() { Redraw(); }

void LocationRowHandler::Redraw() {
  const NewGameDataModel* data = LiveGameData::Get();
  const NewCityModel* city = CityOf(Id);
  engine::GameObject* buy = _buyButton ? _buyButton->gameObject() : nullptr;
  if (!data || !city) {
    // A row for a city the state does not have can only be bought into a
    // missing scene: it offers nothing.
    if (data) engine::Log::Warning("map row ", Id, ": no such city; the row offers nothing");
    Show(buy, false);
    return;
  }
  const int32_t active = data->ActiveCityIndex;
  Show(SoldBadge.Get(), Id < active);
  Show(CurrentBadge.Get(), Id == active);
  if (engine::Image* picture = icon.Get()) picture->color = Id > active ? kAheadColor : engine::Color::White();
  // Three cases: a city at or before the active one hides the button, one ahead shows it once the
  // quest counter reaches the target, and below the target the button keeps the state it had.
  if (Id <= active)
    Show(buy, false);
  else if (engine::PlayerPrefs::GetInt(QuestManager::kCounterKey, 0) >= TargetTotalQuestCount)
    Show(buy, true);

  if (engine::LocalizedText* name = NameText.Get()) name->SetTerm(city->Key);
  if (Id == 0) {
    // The first city has no multiplier to show; the translated label would
    // otherwise write its text back on the next language change.
    if (engine::LocalizedText* params = EarningsTextParams.Get()) params->SetEnabled(false);
    if (engine::Text* label = EarningsText.Get()) label->text.clear();
  } else if (engine::LocalizedText* params = EarningsTextParams.Get()) {
    params->SetEnabled(true);
    params->SetParameterValue("VALUE", EarningsValue(Id));
  }
  if (PriceTag* button = _buyButton.Get()) button->SetAmount(city->UnlockCost);
}

void LocationRowHandler::BuyLocation() {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || !CityOf(Id)) {
    engine::Log::Warning("map row ", Id, ": no such city to move to");
    return;
  }
  data->ActiveCityIndex = Id;
  // The balance is replaced by the default start balance, not reduced by the price; the wallet and
  // the data each hold it, so both are set.
  const double startBalance = DefaultGameData::Create(DefaultGameData::Translator{})->CurrentBalance;
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->SetBalance(startBalance);
  data->CurrentBalance = startBalance;
  if (data->Player) data->Player->CurrentProgress = 0;
  // Only the first quest line starts over here; the other lines and the quest counter are left as
  // they are.
  engine::PlayerPrefs::SetInt(QuestManager::kLineKeys[0], 0);
  if (PersistData* persist = PersistData::instance.Get()) persist->readDic.clear();
  // The state has changed already, so a quit during the celebration keeps
  // the purchase.
  auto load = [] { engine::SceneManager::LoadScene(build_index::kBoot); };
  // A set celebrate receives the load and decides when it runs; without one the load is requested
  // at once.
  if (celebrate)
    celebrate(Id, load);
  else
    load();
  TrackCityData(Id);
}

void LocationRowHandler::TrackCityData(int32_t cityId) {
  static constexpr std::string_view kReported[] = {"city_london", "city_tokyo", "city_washington", "city_kiev",
                                                   "city_athens", "city_pisa",  "city_paris",      "city_beijing"};
  const NewCityModel* city = CityOf(cityId);
  if (!city) return;
  for (std::string_view key : kReported)
    if (city->Key == key) return;  // the analytics edition in use sends no city events
}
