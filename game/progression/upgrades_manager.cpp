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
#include "game/feedback/ui_feedback.h"
#include "game/progression/quest_manager.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/queue_manager.h"
#include "game/ui/buy_button.h"

namespace {

constexpr float kStep1 = 1.05f;
constexpr float kStep2 = 1.15f;
constexpr float kBillboardFactor = 1.1f;
constexpr float kTreesFactor = 1.1f;
constexpr float kDecorationsFactor = 1.2f;

void Show(const engine::Ref<BuyButton>& button, bool show) {
  if (BuyButton* b = button.Get()) b->gameObject()->SetActive(show);
}
void ShowPair(const engine::Ref<BuyButton>& a, const engine::Ref<BuyButton>& b, bool show) {
  Show(a, show);
  Show(b, show);
}
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.Get()) o->SetActive(show);
}
void PricePair(const engine::Ref<BuyButton>& a, const engine::Ref<BuyButton>& b, double price) {
  if (BuyButton* x = a.Get()) x->SetAmount(price);
  if (BuyButton* x = b.Get()) x->SetAmount(price);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

// Fixed-point text rounded half away from zero, as number labels round;
// anything that is not a finite number reads as 0.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  const double scale = decimals == 0 ? 1.0 : 10.0;
  const double rounded = std::copysign(std::floor(std::fabs(value) * scale + 0.5), value) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
  return buffer;
}

}  // namespace

NewCityModel* UpgradesManager::ActiveCity() {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}

double UpgradesManager::HalfCostMultiplier() {
  BoostManager* boosts = BoostManager::instance.Get();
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
  buyAmount_ = BuyAmount::Load();
  NewCityModel* city = ActiveCity();
  if (!city) return;
  auto raise = [](float& m) {
    if (m <= 0) m = 1.0f;
  };
  raise(city->Bus->TicketMultiplier);
  raise(city->Bus->SpeedCurrentMultiplier);
  raise(city->People->AttractionMultiplier);
  raise(city->Station->CapacityMultiplier2);
}

void UpgradesManager::OnEnable() {
  if (instance == this) ListenToRewards();
}

void UpgradesManager::ListenToRewards() {
  rewardConnections_[0] = RewardEvents::OnBuildingsChanged.Connect([] {
    if (UpgradesManager* u = instance.Get()) u->UpdateBuildingAppearances();
  });
  rewardConnections_[1] = RewardEvents::OnPricesChanged.Connect([] {
    if (UpgradesManager* u = instance.Get()) u->UpdateCosts();
  });
  rewardConnections_[2] = RewardEvents::OnFreeUpgrade.Connect([](int32_t kind) {
    UpgradesManager* u = instance.Get();
    if (!u) return;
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
  Invoke("UpdateAll", 1.0f, [this] { UpdateAll(); });
}

void UpgradesManager::Update() {
  if (NewCityModel* city = ActiveCity()) ApplyStationTypeFactors(*city);
}

void UpgradesManager::OnDestroy() {
  if (instance == this) instance.Clear();
  for (engine::Connection& c : rewardConnections_) c.Disconnect();
}

void UpgradesManager::ApplyStationTypeFactors(NewCityModel& city) {
  const int32_t t = city.Station->StationBuildingType;
  city.Station->CapacityMultiplier2 = t <= 2 ? 1.0f : (t <= 4 ? kStep1 : kStep2);
  if (t <= 1) {
    city.Bus->TicketMultiplier = 1.0f;
    city.Bus->SpeedCurrentMultiplier = 1.0f;
    city.People->AttractionMultiplier = 1.0f;
  }
  if (t == 5) SetHint("bus_capacity_atraction", "15");
}

void UpgradesManager::SetHint(const char* term, const char* value) {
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
  city->Station->StationCapacityLevel += 1;
  RaiseQueueEvent();
  UpdateCosts();
  UpdateStationAppearance(true);
  RaiseQuestEvent();
}

void UpgradesManager::UpgradeQueueCapacity() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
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
  UpdateStationAppearance(true);
  RaiseQueueEvent();
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

// ------------------------------------------------------------------ buildings

namespace {
void Build(BuildingModel& building, const engine::Ref<engine::GameObject>& effect, bool effectOptional,
           void (*play)(const engine::Ref<engine::GameObject>&)) {
  building.IsUnlocked = true;
  if (!effectOptional || effect) play(effect);
  UiFeedback::PlaySound(UiFeedback::Sound::Build);
}
}  // namespace

void UpgradesManager::UnlockGasTank() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  if (city->GasTank1->IsUnlocked) {
    UnlockGasTank2();
    RaiseQuestEvent();
    return;
  }
  Build(*city->GasTank1, GasTank1Effect, false, PlayEffect);
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockGasTank2() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->GasTank2, GasTank2Effect, false, PlayEffect);
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockBank() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->Bank, BankEffect, false, PlayEffect);
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockFoodStall() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->FoodStall, FoodStallEffect, false, PlayEffect);
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockBillboard() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->Billboard, BillboardEffect, false, PlayEffect);
  city->People->DensityMultiplier *= kBillboardFactor;
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockTrees() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->Trees, TreesEffect, true, PlayEffect);
  city->Bus->ProfitMultiplier *= kTreesFactor;
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

void UpgradesManager::UnlockDecorations() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  Build(*city->Decorations, DecorationsEffect, true, PlayEffect);
  city->Bus->ProfitMultiplier *= kDecorationsFactor;
  UpdateBuildingAppearances();
  RaiseQuestEvent();
}

// ------------------------------------------------------------------ refreshes

void UpgradesManager::UpdateAll() {
  UpdateBuildingAppearances();
  UpdateCosts();
  UpdateStationAppearance(false);
}

void UpgradesManager::UpdateBuildingAppearances() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  ShowPair(NextStationBuyButton, NextStationBuyButton2, city->Station->StationBuildingType < kLastStationBuildingType);
  ShowPair(GasTankBuyButton, GasTankBuyButton2, !city->GasTank2->IsUnlocked);
  auto builtOrNot = [](const BuildingModel& b, const engine::Ref<engine::GameObject>& concrete,
                       const engine::Ref<engine::GameObject>& built) {
    Show(concrete, !b.IsUnlocked);
    Show(built, b.IsUnlocked);
  };
  builtOrNot(*city->GasTank1, GasTank1Concrete, GasTank1Built);
  builtOrNot(*city->GasTank2, GasTank2Concrete, GasTank2Built);
  builtOrNot(*city->Bank, BankConcrete, BankBuilt);
  Show(FoodStall, city->FoodStall->IsUnlocked);
  Show(Billboard, city->Billboard->IsUnlocked);
  Show(Trees, city->Trees->IsUnlocked);
  Show(Decorations, city->Decorations->IsUnlocked);
  UpdateCosts();
}

void UpgradesManager::UpdateCosts() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  const NewBusModel& bus = *city->Bus;
  const NewStationModel& station = *city->Station;
  const NewPeopleModel& people = *city->People;
  const double h = HalfCostMultiplier();

  // 1. A reached cap hides the pair; only a reload shows it again.
  if (station.StationCapacityCurrentVal() == station.StationCapacityNextVal())
    ShowPair(StationCapacityBuyButton, StationCapacityBuyButton2, false);
  if (bus.TicketCurrentProfit() == bus.TicketNextProfit()) ShowPair(BusTicketBuyButton, BusTicketBuyButton2, false);
  if (bus.SpeedCurrentVal() == bus.SpeedNextVal()) ShowPair(BusSpeedBuyButton, BusSpeedBuyButton2, false);
  if (bus.CapacityCurrentVal() == bus.CapacityNextVal()) ShowPair(BusCapacityBuyButton, BusCapacityBuyButton2, false);
  if (people.DensityCurrentVal() == people.DensityNextVal())
    ShowPair(PeopleDensityBuyButton, PeopleDensityBuyButton2, false);

  // 2. Station steps and buildings are offered until bought.
  ShowPair(NextStationBuyButton, NextStationBuyButton2, station.StationBuildingType < kLastStationBuildingType);
  ShowPair(BankBuyButton, BankBuyButton2, !city->Bank->IsUnlocked);
  ShowPair(GasTankBuyButton, GasTankBuyButton2, !city->GasTank2->IsUnlocked);
  ShowPair(FoodStallBuyButton, FoodStallBuyButton2, !city->FoodStall->IsUnlocked);
  ShowPair(BillboardBuyButton, BillboardBuyButton2, !city->Billboard->IsUnlocked);
  ShowPair(TreesBuyButton, TreesBuyButton2, !city->Trees->IsUnlocked);
  ShowPair(DecorationsBuyButton, DecorationsBuyButton2, !city->Decorations->IsUnlocked);

  // 3. Values.
  SetLabel(StationCapacityValueText, std::to_string(station.StationCapacityCurrentVal()));
  SetLabel(BusTicketValueText, MoneyFormat::Default(bus.TicketCurrentProfit()));
  const float speedRatio = bus.SpeedCurrentVal() / bus.Parameters->SpeedBaseVal * 100.0f;
  SetLabel(BusSpeedValueText, Fixed(static_cast<double>(speedRatio) / bus.Parameters->SpeedValIncrease, 0) + "%");
  SetLabel(BusCapacityValueText, std::to_string(bus.CapacityCurrentVal()));
  const float density = people.DensityCurrentVal();
  const bool wholeTens = std::isfinite(density) && std::fmod(density, 10.0f) == 0.0f;
  SetLabel(PeopleDensityValueText, Fixed(density, wholeTens ? 0 : 1) + "/min");

  // 4. Prices. Building prices ignore the half-cost window.
  const int32_t t = station.StationBuildingType;
  if (t >= 1 && t <= 5)
    PricePair(NextStationBuyButton, NextStationBuyButton2,
              station.StationBuildingTypeCosts[static_cast<size_t>(t - 1)] * h);
  PricePair(BankBuyButton, BankBuyButton2, city->Bank->Cost);
  PricePair(FoodStallBuyButton, FoodStallBuyButton2, city->FoodStall->Cost);
  PricePair(BillboardBuyButton, BillboardBuyButton2, city->Billboard->Cost);
  PricePair(TreesBuyButton, TreesBuyButton2, city->Trees->Cost);
  PricePair(DecorationsBuyButton, DecorationsBuyButton2, city->Decorations->Cost);
  PricePair(GasTankBuyButton, GasTankBuyButton2,
            city->GasTank1->IsUnlocked ? city->GasTank2->Cost : city->GasTank1->Cost);
  PriceLevels(StationCapacityBuyButton, StationCapacityBuyButton2, LevelUpgrade::StationCapacity,
              station.StationCapacityNextCost() * h);
  PriceLevels(BusTicketBuyButton, BusTicketBuyButton2, LevelUpgrade::BusTicket, bus.TicketNextCost() * h);
  PriceLevels(BusSpeedBuyButton, BusSpeedBuyButton2, LevelUpgrade::BusSpeed, bus.SpeedNextCost() * h);
  PriceLevels(BusCapacityBuyButton, BusCapacityBuyButton2, LevelUpgrade::BusCapacity, bus.CapacityNextCost() * h);
  PriceLevels(PeopleDensityBuyButton, PeopleDensityBuyButton2, LevelUpgrade::PeopleDensity,
              people.DensityNextCost() * h);

  // 5. Levels.
  SetLabel(BusTicketLevel, std::to_string(bus.TicketLevel));
  SetLabel(BusSpeedLevel, std::to_string(bus.SpeedLevel));
  SetLabel(BusCapacityLevel, std::to_string(bus.CapacityLevel));
  SetLabel(StationCapacityLevel, std::to_string(station.StationCapacityLevel));
  SetLabel(StationUpgradeLevel, std::to_string(station.StationBuildingType));
  SetLabel(AttractionLevel, std::to_string(people.DensityLevel));
}

void UpgradesManager::UpdateStationAppearance(bool withEffect) {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  const int32_t t = city->Station->StationBuildingType;
  const size_t shown = static_cast<size_t>(t <= 1 ? 0 : (t >= 6 ? 5 : t - 1));
  for (size_t i = 0; i < StationBuilding.size(); ++i)
    if (i != shown) Show(StationBuilding[i], false);
  if (engine::GameObject* building = StationBuilding[shown].Get(); building && !building->activeSelf()) {
    building->SetActive(true);
    if (withEffect) {
      PlayEffect(StationUpgradeParticle);
      UiFeedback::PlaySound(UiFeedback::Sound::Unlock);
    }
  }

  NewBusModel& bus = *city->Bus;
  NewStationModel& station = *city->Station;
  switch (t) {
    case 1:
      SetHint("bus_capacity_ticket", "5");
      break;
    case 2:
      bus.TicketMultiplier = kStep1;
      SetHint("bus_capacity_station", "5");
      break;
    case 3:
      bus.TicketMultiplier = kStep1;
      station.CapacityMultiplier2 = kStep1;
      SetHint("bus_capacity_ticket", "10");
      break;
    case 4:
      bus.TicketMultiplier = kStep2;
      SetHint("bus_capacity_station", "10");
      break;
    case 5:
      bus.TicketMultiplier = kStep2;
      station.CapacityMultiplier2 = kStep2;
      SetHint("bus_capacity_atraction", "15");
      break;
    case 6:
      city->People->DensityMultiplier = kStep2;
      bus.TicketMultiplier = kStep2;
      break;
    default:
      break;
  }
}

// ------------------------------------------------------- several levels a tap

std::optional<double> UpgradesManager::LevelPrice(LevelUpgrade kind, int32_t ahead) {
  const NewCityModel* city = ActiveCity();
  if (!city || ahead < 0) return std::nullopt;
  // The records as they will stand once the levels before are bought: their
  // own formulas give the price and the cap, exactly as for a single purchase.
  auto raised = [ahead](int32_t level) -> std::optional<int32_t> {
    const int64_t at = static_cast<int64_t>(level) + ahead;
    if (at > std::numeric_limits<int32_t>::max() - 1) return std::nullopt;  // no level beyond the largest int
    return static_cast<int32_t>(at);
  };
  const double h = HalfCostMultiplier();
  switch (kind) {
    case LevelUpgrade::StationCapacity: {
      NewStationModel station = *city->Station;
      const std::optional<int32_t> level = raised(station.StationCapacityLevel);
      if (!level) return std::nullopt;
      station.StationCapacityLevel = *level;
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
  return std::nullopt;
}

void UpgradesManager::PriceLevels(const engine::Ref<BuyButton>& sheet, const engine::Ref<BuyButton>& second,
                                  LevelUpgrade kind, double price) {
  if (BuyButton* b = sheet.Get()) {
    if (buyAmount_ == BuyAmount::Mode::One)
      b->SetAmount(price);
    else
      b->SetLevels(BuyAmount::Limit(buyAmount_), [kind](int32_t ahead) { return LevelPrice(kind, ahead); });
  }
  if (BuyButton* b = second.Get()) b->SetAmount(price);
}

void UpgradesManager::CycleBuyAmount() {
  buyAmount_ = BuyAmount::Next(buyAmount_);
  BuyAmount::Store(buyAmount_);
  ShowBuyAmount();
  UpdateCosts();
}

void UpgradesManager::ShowBuyAmount() {
  if (engine::LocalizedText* label = BuyAmountLabel.Get()) label->SetTerm(BuyAmount::Term(buyAmount_));
}
