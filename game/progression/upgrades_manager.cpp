/*
 * Applies upgrades and building purchases to the active city and keeps the shop's buttons, prices,
 * labels and station model in step with it. Buy sends a purchase kind to a level upgrade, the next
 * station building or an unlock. These change the saved city first, then refresh the views and
 * tell the quest tracker, and where needed the queue. Prices and caps come from the city records'
 * own formulas, so no second copy of them is kept here. The reward events enter through the same
 * methods.
 */
#include "game/progression/upgrades_manager.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/particle_effect.h"
#include "engine/ui/text.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_game_data_model.h"
#include "game/core/station_type_rule.h"
#include "game/feedback/ui_feedback.h"
#include "game/progression/level_price_tag.h"
#include "game/progression/quest_manager.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/queue_manager.h"

namespace {

// A factor of 1.15 is the 15 that the type 5 hint announces, so change the two together.
constexpr float kLastTypeArrivalsFactor = 1.15f;

using Views = UpgradesManager::PurchaseViews;

// An unset reference is skipped here and in the helpers below, so a scene may leave out views.
void Show(const engine::Ref<LevelPriceTag>& button, bool show) {
  if (LevelPriceTag* b = button.Get()) b->gameObject()->SetActive(show);
}
void ShowPair(const Views& views, bool show) {
  Show(views.sheet, show);
  Show(views.overview, show);
}
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.Get()) o->SetActive(show);
}
void PricePair(const Views& views, double price) {
  if (LevelPriceTag* x = views.sheet.Get()) x->SetAmount(price);
  if (LevelPriceTag* x = views.overview.Get()) x->SetAmount(price);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

// Fixed-point text rounded half away from zero, as number labels round;
// anything that is not a finite number reads as 0.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  // Made for 0 or 1 decimals; a larger count would still be rounded to tenths.
  const double scale = decimals == 0 ? 1.0 : 10.0;
  // For 12.25 at one decimal: 122.5 + 0.5 = 123, giving 12.3. Working on the absolute value and
  // restoring the sign makes -12.25 give -12.3.
  const double rounded = std::copysign(std::floor(std::fabs(value) * scale + 0.5), value) / scale;
  char buffer[64];
  // A small negative such as -0.04 rounds to minus zero, which would print with its sign; it is
  // replaced by plain 0.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
  return buffer;
}

}  // namespace

// Null without game data or when the index lies outside the city list. Callers that change or draw
// the city return early on null.
NewCityModel* UpgradesManager::ActiveCity() {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}

double UpgradesManager::HalfCostMultiplier() {
  BoostManager* boosts = BoostManager::instance.Get();
  // Without a boost manager the factor is 1, so prices stand unchanged.
  return boosts ? static_cast<double>(boosts->HalfCostMultiplier) : 1.0;
}

// The quest tracker re-tests its quests after every purchase.
void UpgradesManager::RaiseQuestEvent() {
  if (QuestManager* quests = QuestManager::instance.Get()) quests->OnQuestRelatedEvent();
}

// The queue label and the passengers follow a change of the station's room.
void UpgradesManager::RaiseQueueEvent() {
  if (QueueManager* queue = QueueManager::instance.Get()) queue->FireUpdateQueueEvent();
}

// An effect plays its particle burst; an object without one plays by being
// shown again (whatever it carries starts over when enabled).
void UpgradesManager::PlayEffect(const engine::Ref<engine::GameObject>& effect) {
  engine::GameObject* o = effect.Get();
  if (!o) return;
  if (auto* particles = o->GetComponent<engine::ParticleEffect>()) {
    o->SetActive(true);
    particles->Play();
    return;
  }
  o->SetActive(false);
  o->SetActive(true);
}

void UpgradesManager::Awake() {
  if (!instance) instance = this;
  // Loaded here because Start shows the amount and prices the buttons by it.
  buyAmount_ = BuyAmount::Load();
  // A state from the default data or a loader already follows the rule; a
  // state put together by other means is made whole here.
  if (NewCityModel* city = ActiveCity()) StationTypeRule::Apply(*city);
}

void UpgradesManager::OnEnable() {
  // Only the registered instance connects, so a second copy cannot make a free upgrade count
  // twice. This relies on Awake having run first.
  if (instance == this) ListenToRewards();
}

void UpgradesManager::ListenToRewards() {
  // The callbacks look the manager up when they fire instead of capturing this, and do nothing
  // once the instance is cleared.
  rewardConnections_[0] = RewardEvents::OnBuildingsChanged.Connect([] {
    if (UpgradesManager* u = instance.Get()) u->UpdateBuildingAppearances();
  });
  rewardConnections_[1] = RewardEvents::OnPricesChanged.Connect([] {
    if (UpgradesManager* u = instance.Get()) u->UpdateCosts();
  });
  rewardConnections_[2] = RewardEvents::OnFreeUpgrade.Connect([](int32_t kind) {
    UpgradesManager* u = instance.Get();
    if (!u) return;
    // The upgrade methods take no payment themselves, so a free upgrade is the plain call. Numbers
    // other than 0 to 4 are ignored.
    switch (kind) {
      case 0:
        u->UpgradePeopleDensity();
        break;
      case 1:
        u->UpgradeStationCapacity();
        break;
      case 2:
        u->UpgradeBusTicket();
        break;
      case 3:
        u->UpgradeBusSpeed();
        break;
      case 4:
        u->UpgradeBusCapacity();
        break;
      default:
        break;
    }
  });
}

void UpgradesManager::Start() {
  ShowBuyAmount();
  UpdateAll();
  // A second full refresh one second later picks up changes made to the city while the scene was
  // starting.
  Invoke("UpdateAll", 1.0f, [this] { UpdateAll(); });
}

void UpgradesManager::Update() {
  // The rule runs every frame on the same city, so it has to be repeatable: a step in it that
  // multiplied a saved value would compound from frame to frame.
  if (NewCityModel* city = ActiveCity()) ApplyStationTypeFactors(*city);
}

void UpgradesManager::OnDestroy() {
  // A copy that is not registered must leave the shared instance in place.
  if (instance == this) instance.Clear();
  for (engine::Connection& c : rewardConnections_) c.Disconnect();
}

void UpgradesManager::ApplyStationTypeFactors(NewCityModel& city) {
  StationTypeRule::Apply(city);
  // Keep this equal to the type 5 hint in UpdateStationAppearance; otherwise the two would keep
  // replacing each other's text.
  if (city.Station->StationBuildingType == 5) SetHint("bus_capacity_atraction", "15");
}

void UpgradesManager::SetHint(const char* term, const char* value) {
  // ApplyStationTypeFactors can ask for the same hint every frame, so a repeated pair returns
  // before the label is translated again.
  if (hintTerm_ == term && hintValue_ == value) return;
  hintTerm_ = term;
  hintValue_ = value;
  if (engine::LocalizedText* hint = informative.Get()) {
    hint->SetTerm(term);
    hint->SetParameterValue("VALUE", value);
  }
}

// ------------------------------------------------------------ level upgrades

void UpgradesManager::UpgradeStationCapacity() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  // The level is raised before anything is told, because the queue, the prices and the quests all
  // read it. This holds for the other upgrades below as well. None of them tests the cap or takes
  // money, so that is up to the caller.
  city->Station->StationCapacityLevel += 1;
  RaiseQueueEvent();
  UpdateCosts();
  // The building type has not changed here, so the effect plays only if the right building was not
  // showing yet.
  UpdateStationAppearance(true);
  RaiseQuestEvent();
}

void UpgradesManager::UpgradeQueueCapacity() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  // Queue capacity and people speed have no entry in Buy or LevelPrice; they are raised only
  // through their own methods.
  city->Station->QueueCapacityLevel += 1;
  RaiseQueueEvent();
  UpdateCosts();
  RaiseQuestEvent();
}

void UpgradesManager::UpgradeBusTicket() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->Bus->TicketLevel += 1;
  UpdateCosts();
  RaiseQuestEvent();
}

void UpgradesManager::UpgradeBusSpeed() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->Bus->SpeedLevel += 1;
  UpdateCosts();
  RaiseQuestEvent();
}

void UpgradesManager::UpgradeBusCapacity() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->Bus->CapacityLevel += 1;
  UpdateCosts();
  // Raised after the level, so listeners that read the capacity get the new one.
  OnUpdateBusCapacity.Invoke();
  RaiseQuestEvent();
}

void UpgradesManager::UpgradePeopleDensity() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->People->DensityLevel += 1;
  UpdateCosts();
  RaiseQuestEvent();
}

void UpgradesManager::UpgradePeopleSpeed() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->People->SpeedLevel += 1;
  UpdateCosts();
  RaiseQuestEvent();
}

void UpgradesManager::BuyNextStationBuilding() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  // The sixth building is the last: a further step would save a type no
  // table knows and no button offers.
  if (city->Station->StationBuildingType >= kLastStationBuildingType) {
    engine::Log::Warning("UpgradesManager: the station building is already the last one");
    return;
  }
  city->Station->StationBuildingType += 1;
  // Comes first because it also applies the new type's rule, so the queue and the prices that
  // follow are worked out with it. UpdateBuildingAppearances ends in UpdateCosts, which is why no
  // separate call is made.
  UpdateStationAppearance(true);
  RaiseQueueEvent();
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

// ------------------------------------------------------------------ buildings

void UpgradesManager::Unlock(Purchase kind) {
  const PurchaseRow& row = purchases::Row(kind);
  // Only building rows are sure to have a stage to unlock, so a wrong kind is logged and changes
  // nothing.
  if (row.rule != PurchaseRule::Building) {
    engine::Log::Warning("UpgradesManager: ", row.name, " is not a building");
    return;
  }
  NewCityModel* city = ActiveCity();
  if (!city) return;
  // Must be read before the unlock below, which changes which stage is next; the effect has to be
  // that of the stage just built.
  const size_t stage = purchases::NextStage(row, *city);
  (city->*row.stages[stage].model)->IsUnlocked = true;
  PlayEffect(Views(kind).stages[stage].effect);
  UiFeedback::PlaySound(UiFeedback::Sound::Build);
  // The bonus is multiplied into the saved city once per unlock, so stages compound: two stages at
  // a factor of 1.1 would give 1.21. It must not be applied again when the views are refreshed.
  switch (row.bonus.target) {
    case BuildingBonus::Target::Arrivals:
      city->People->DensityMultiplier *= row.bonus.factor;
      break;
    case BuildingBonus::Target::Fares:
      city->Bus->ProfitMultiplier *= row.bonus.factor;
      break;
    case BuildingBonus::Target::None:
      break;
  }
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

// Sends a purchase to its method without charging for it or testing its cap. A new LevelUpgrade
// needs a case here and in LevelPrice, AtCap and NextLevelCost.
void UpgradesManager::Buy(Purchase kind) {
  const PurchaseRow& row = purchases::Row(kind);
  switch (row.rule) {
    case PurchaseRule::StationStep:
      BuyNextStationBuilding();
      return;
    case PurchaseRule::Building:
      Unlock(kind);
      return;
    case PurchaseRule::Level:
      break;
  }
  switch (row.level) {
    case LevelUpgrade::StationCapacity:
      UpgradeStationCapacity();
      return;
    case LevelUpgrade::BusTicket:
      UpgradeBusTicket();
      return;
    case LevelUpgrade::BusSpeed:
      UpgradeBusSpeed();
      return;
    case LevelUpgrade::BusCapacity:
      UpgradeBusCapacity();
      return;
    case LevelUpgrade::PeopleDensity:
      UpgradePeopleDensity();
      return;
  }
}

// ------------------------------------------------------------------ refreshes

void UpgradesManager::UpdateAll() {
  UpdateBuildingAppearances();
  UpdateCosts();
  // Without the effect, so a scene that opens on an advanced station does not celebrate it.
  UpdateStationAppearance(false);
}

void UpgradesManager::UpdateBuildingAppearances() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  for (const PurchaseRow& row : purchases::All()) {
    const PurchaseViews& views = Views(row.kind);
    for (size_t i = 0; i < purchases::StageCount(row); ++i) {
      const bool built = (city->*row.stages[i].model)->IsUnlocked;
      // The two objects are opposites: the concrete stands for a stage until its building replaces
      // it.
      Show(views.stages[i].concrete, !built);
      Show(views.stages[i].built, built);
    }
  }
  // Unlocking a stage changes which stage is priced next and whether the buttons are still
  // offered, so the costs follow.
  UpdateCosts();
}

void UpgradesManager::UpdateCosts() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  const NewBusModel& bus = *city->Bus;
  const NewStationModel& station = *city->Station;
  const NewPeopleModel& people = *city->People;
  // Read once, so the level and station prices of one refresh share the same factor.
  const double h = HalfCostMultiplier();

  for (const PurchaseRow& row : purchases::All()) {
    const PurchaseViews& views = Views(row.kind);
    switch (row.rule) {
      case PurchaseRule::Level:
        // A reached cap hides the pair; only a reload shows it again.
        if (AtCap(*city, row.level)) ShowPair(views, false);
        PriceLevels(views, row.level, NextLevelCost(*city, row.level) * h);
        break;
      case PurchaseRule::StationStep: {
        ShowPair(views, station.StationBuildingType < kLastStationBuildingType);
        const int32_t t = station.StationBuildingType;
        // The cost at t - 1 is the step from type t to t + 1: type 1 reads entry 0 and type 5
        // entry 4. Type 6 has no next step, and its buttons were hidden just above.
        if (t >= 1 && t <= 5) PricePair(views, station.StationBuildingTypeCosts[static_cast<size_t>(t - 1)] * h);
        break;
      }
      case PurchaseRule::Building:
        // Offered until bought; building prices ignore the half-cost window.
        ShowPair(views, !purchases::AllBuilt(row, *city));
        // Runs even when the row is fully built and hidden, so NextStage has to give a valid index
        // then too.
        PricePair(views, (city->*row.stages[purchases::NextStage(row, *city)].model)->Cost);
        break;
    }
  }

  // Values.
  SetLabel(Views(Purchase::StationCapacity).value, std::to_string(station.StationCapacityCurrentVal()));
  SetLabel(Views(Purchase::BusTicket).value, MoneyFormat::Default(bus.TicketCurrentProfit()));
  // Shows the speed relative to its base, scaled by the increase: speed 3, base 2 and increase 1.5
  // give 150 / 1.5, shown as 100%. A base of 0 makes the ratio non-finite, which Fixed turns into
  // 0%.
  const float speedRatio = bus.SpeedCurrentVal() / bus.Parameters->SpeedBaseVal * 100.0f;
  SetLabel(Views(Purchase::BusSpeed).value,
           Fixed(static_cast<double>(speedRatio) / bus.Parameters->SpeedValIncrease, 0) + "%");
  SetLabel(Views(Purchase::BusCapacity).value, std::to_string(bus.CapacityCurrentVal()));
  const float density = people.DensityCurrentVal();
  // Multiples of ten are shown without a decimal and other values with one: 120 reads 120/min,
  // while 125 reads 125.0/min.
  const bool wholeTens = std::isfinite(density) && std::fmod(density, 10.0f) == 0.0f;
  SetLabel(Views(Purchase::PeopleDensity).value, Fixed(density, wholeTens ? 0 : 1) + "/min");

  // Levels.
  SetLabel(Views(Purchase::BusTicket).level, std::to_string(bus.TicketLevel));
  SetLabel(Views(Purchase::BusSpeed).level, std::to_string(bus.SpeedLevel));
  SetLabel(Views(Purchase::BusCapacity).level, std::to_string(bus.CapacityLevel));
  SetLabel(Views(Purchase::StationCapacity).level, std::to_string(station.StationCapacityLevel));
  // The station has no level of its own here; its building type serves as the number.
  SetLabel(Views(Purchase::NextStation).level, std::to_string(station.StationBuildingType));
  SetLabel(Views(Purchase::PeopleDensity).level, std::to_string(people.DensityLevel));
}

void UpgradesManager::UpdateStationAppearance(bool withEffect) {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  const int32_t t = city->Station->StationBuildingType;
  // Types count from 1 and the models from 0: type 4 shows entry 3. Types below 1 show the first
  // and types above 6 the last, so the index stays within 0 to 5.
  const size_t shown = static_cast<size_t>(t <= 1 ? 0 : (t >= 6 ? 5 : t - 1));
  for (size_t i = 0; i < StationBuilding.size(); ++i)
    if (i != shown) Show(StationBuilding[i], false);
  // Acting only on a hidden building limits the effect and sound to a real change; a refresh with
  // the right building already up is silent.
  if (engine::GameObject* building = StationBuilding[shown].Get(); building && !building->activeSelf()) {
    building->SetActive(true);
    if (withEffect) {
      PlayEffect(StationUpgradeParticle);
      UiFeedback::PlaySound(UiFeedback::Sound::Unlock);
    }
  }

  // Comes before the switch because its last case writes DensityMultiplier itself, and that value
  // should be the later one.
  StationTypeRule::Apply(*city);
  // The hint tells what the next building gives. The last building's arrival
  // factor is granted as it shows, not by the type's rule: it replaces
  // whatever the billboard gave, and only when the station shows again.
  switch (t) {
    case 1:
      SetHint("bus_capacity_ticket", "5");
      break;
    case 2:
      SetHint("bus_capacity_station", "5");
      break;
    case 3:
      SetHint("bus_capacity_ticket", "10");
      break;
    case 4:
      SetHint("bus_capacity_station", "10");
      break;
    case 5:
      SetHint("bus_capacity_atraction", "15");
      break;
    case 6:
      city->People->DensityMultiplier = kLastTypeArrivalsFactor;
      break;
    default:
      break;
  }
}

// ------------------------------------------------------- several levels a tap

std::optional<double> UpgradesManager::LevelPrice(LevelUpgrade kind, int32_t ahead) {
  // Gives the price of one level when ahead more are bought first, or nothing when that level
  // cannot be bought. With level 7 and ahead 2, the copy stands at level 9 and the price is that
  // of going from 9 to 10. An ahead of 0 matches the single purchase.
  const NewCityModel* city = ActiveCity();
  if (!city || ahead < 0) return std::nullopt;
  // The records as they will stand once the levels before are bought: their
  // own formulas give the price and the cap, exactly as for a single purchase.
  auto raised = [ahead](int32_t level) -> std::optional<int32_t> {
    // Added in 64 bits so that a high level plus ahead cannot overflow before it is tested. The
    // limit is one below the largest int, which leaves room for the next level.
    const int64_t at = static_cast<int64_t>(level) + ahead;
    if (at > std::numeric_limits<int32_t>::max() - 1) return std::nullopt;  // no level beyond the largest int
    return static_cast<int32_t>(at);
  };
  const double h = HalfCostMultiplier();
  switch (kind) {
    case LevelUpgrade::StationCapacity: {
      // A copy is raised, so asking for a price leaves the saved city's level alone. The other
      // kinds work the same way.
      NewStationModel station = *city->Station;
      const std::optional<int32_t> level = raised(station.StationCapacityLevel);
      if (!level) return std::nullopt;
      station.StationCapacityLevel = *level;
      // Equal current and next values mean the cap is reached, which is the same test as AtCap.
      if (station.StationCapacityCurrentVal() == station.StationCapacityNextVal()) return std::nullopt;
      return station.StationCapacityNextCost() * h;
    }
    case LevelUpgrade::BusTicket: {
      NewBusModel bus = *city->Bus;
      const std::optional<int32_t> level = raised(bus.TicketLevel);
      if (!level) return std::nullopt;
      bus.TicketLevel = *level;
      if (bus.TicketCurrentProfit() == bus.TicketNextProfit()) return std::nullopt;
      return bus.TicketNextCost() * h;
    }
    case LevelUpgrade::BusSpeed: {
      NewBusModel bus = *city->Bus;
      const std::optional<int32_t> level = raised(bus.SpeedLevel);
      if (!level) return std::nullopt;
      bus.SpeedLevel = *level;
      if (bus.SpeedCurrentVal() == bus.SpeedNextVal()) return std::nullopt;
      return bus.SpeedNextCost() * h;
    }
    case LevelUpgrade::BusCapacity: {
      NewBusModel bus = *city->Bus;
      const std::optional<int32_t> level = raised(bus.CapacityLevel);
      if (!level) return std::nullopt;
      bus.CapacityLevel = *level;
      if (bus.CapacityCurrentVal() == bus.CapacityNextVal()) return std::nullopt;
      return bus.CapacityNextCost() * h;
    }
    case LevelUpgrade::PeopleDensity: {
      NewPeopleModel people = *city->People;
      const std::optional<int32_t> level = raised(people.DensityLevel);
      if (!level) return std::nullopt;
      people.DensityLevel = *level;
      if (people.DensityCurrentVal() == people.DensityNextVal()) return std::nullopt;
      return people.DensityNextCost() * h;
    }
  }
  // The cases above all return, so this is reached only by a value that is not one of them.
  return std::nullopt;
}

// There is no stored maximum: a kind is at its cap when one more level would leave its value
// unchanged. The comparison is exact, so a formula that levels off must return the very same
// number for both levels.
bool UpgradesManager::AtCap(const NewCityModel& city, LevelUpgrade kind) {
  switch (kind) {
    case LevelUpgrade::StationCapacity:
      return city.Station->StationCapacityCurrentVal() == city.Station->StationCapacityNextVal();
    case LevelUpgrade::BusTicket:
      return city.Bus->TicketCurrentProfit() == city.Bus->TicketNextProfit();
    case LevelUpgrade::BusSpeed:
      return city.Bus->SpeedCurrentVal() == city.Bus->SpeedNextVal();
    case LevelUpgrade::BusCapacity:
      return city.Bus->CapacityCurrentVal() == city.Bus->CapacityNextVal();
    case LevelUpgrade::PeopleDensity:
      return city.People->DensityCurrentVal() == city.People->DensityNextVal();
  }
  return false;
}

// The price before the half-cost factor, which UpdateCosts applies. LevelPrice applies it itself,
// so its result must not be multiplied again.
double UpgradesManager::NextLevelCost(const NewCityModel& city, LevelUpgrade kind) {
  switch (kind) {
    case LevelUpgrade::StationCapacity:
      return city.Station->StationCapacityNextCost();
    case LevelUpgrade::BusTicket:
      return city.Bus->TicketNextCost();
    case LevelUpgrade::BusSpeed:
      return city.Bus->SpeedNextCost();
    case LevelUpgrade::BusCapacity:
      return city.Bus->CapacityNextCost();
    case LevelUpgrade::PeopleDensity:
      return city.People->DensityNextCost();
  }
  return 0;
}

// The sheet's button at the chosen amount, the overview's at one level.
void UpgradesManager::PriceLevels(const PurchaseViews& views, LevelUpgrade kind, double price) {
  if (LevelPriceTag* b = views.sheet.Get()) {
    // One level uses the price already worked out. Other modes hand the tag a limit and a way to
    // ask for each level's price, because the price changes from level to level. The callback
    // captures only the kind and looks up the city and the half-cost factor when called.
    if (buyAmount_ == BuyAmount::Mode::One)
      b->SetAmount(price);
    else
      b->SetLevels(BuyAmount::Limit(buyAmount_), [kind](int32_t ahead) { return LevelPrice(kind, ahead); });
  }
  if (LevelPriceTag* b = views.overview.Get()) b->SetAmount(price);
}

void UpgradesManager::CycleBuyAmount() {
  buyAmount_ = BuyAmount::Next(buyAmount_);
  BuyAmount::Store(buyAmount_);
  ShowBuyAmount();
  // The sheet's prices depend on the chosen amount, so they are set again after the mode changes.
  UpdateCosts();
}

void UpgradesManager::ShowBuyAmount() {
  // Sets a term rather than a text, which leaves the wording to the localization.
  if (engine::LocalizedText* label = BuyAmountLabel.Get()) label->SetTerm(BuyAmount::Term(buyAmount_));
}
