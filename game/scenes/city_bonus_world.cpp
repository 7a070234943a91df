// The bonus systems of a city scene, and the two bonus vehicles in its
// world: the gift bus, which drives along the main road's east lane and
// stops across from the station with a gift button over its roof, and the
// airdrop plane, which crosses the sky now and then.
#include <string>

#include "engine/log.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/presentation/world_anchor.h"
#include "game/rewards/gift_bus.h"
#include "game/rewards/gift_bus_controller.h"
#include "game/rewards/plane_manager.h"
#include "game/rewards/recurring_trip.h"
#include "game/rewards/subscription_ui.h"
#include "game/scenes/city_bonus_ui.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/scenes/city_world_parts.h"
#include "game/ui/game_ui.h"

namespace {

using city_world::Shape;
using city_world::ShapeDef;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Kind = engine::ShapeRenderer::Kind;
using Pattern = engine::ShapeRenderer::Pattern;
namespace L = city_world::layout;

constexpr int kGiftPanels = 3;
// The gift bus keeps to the kerb side of the east lane (the buses own the
// north lane) and waits across from the station long enough to be tapped.
constexpr float kGiftLaneZ = -3.3f;
constexpr float kGiftStopX = L::kStopX - 3;

GameObject* Named(const std::string& name) {
  GameObject* o = GameObject::FindIncludingInactive(name);
  if (!o) engine::Log::Warning("bonus systems: no \"", name, "\" in the scene");
  return o;
}

template <class T>
T* NamedComponent(const std::string& name) {
  GameObject* o = Named(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// ------------------------------------------------------------------ gift bus

// One gift's body: a bus in the gift's colour (tint 1) with a wrapped
// present on its roof.
constexpr engine::kit::Part kGiftBody[] = {
    {.name = "Body",
     .shape = {.position = {0, 1.35f, 0},
               .size = {4.2f, 1.7f, 1.7f},
               .pattern = Pattern::Windows,
               .patternColor = Color::Rgb(0x22314a, 0.7f),
               .patternDensity = 1.4f,
               .shadow = true},
     .tint = 1},
    {.name = "Roof", .shape = {.position = {0, 2.25f, 0}, .size = {4.0f, 0.12f, 1.6f}}, .tint = 1, .shade = 0.8f},
    {.name = "Present",
     .shape = {.position = {0, 2.85f, 0}, .size = {1.1f, 1.1f, 1.1f}, .color = Color::Rgb(0xeb5757)}},
    {.name = "RibbonX", .shape = {.position = {0, 2.86f, 0}, .size = {1.14f, 1.14f, 0.22f}, .color = Color::White()}},
    {.name = "RibbonZ", .shape = {.position = {0, 2.86f, 0}, .size = {0.22f, 1.14f, 1.14f}, .color = Color::White()}},
};

GameObject* GiftBody(GameObject* bus, const char* name, Color color) {
  GameObject* body = GameObject::Create(name, &bus->transform());
  engine::kit::BuildParts(body, kGiftBody, {.tints = {color}});
  return body;
}

GameObject* BuildGiftBus() {
  GameObject* bus = GameObject::Create("GiftBus");
  bus->SetActive(false);
  Shape(bus, "Chassis", {.position = {0, 0.4f, 0}, .size = {3.9f, 0.5f, 1.5f}, .color = Color::Rgb(0x2b2d42)});
  auto* gift = bus->AddComponent<GiftBus>();
  gift->SpeedBus = GiftBody(bus, "SpeedBus", city_ui::colors::kSky);
  gift->CapacityBus = GiftBody(bus, "CapasityBus", city_ui::colors::kGreen);
  gift->TicketBus = GiftBody(bus, "TicketBus", city_ui::colors::kGold);
  return bus;
}

GameUI::State OfferOf(const GiftBus& gift) {
  switch (gift.selector) {
    case GiftBus::kCapacity:
      return GameUI::State::GiftBus_Capacity;
    case GiftBus::kTicket:
      return GameUI::State::GiftBus_Ticket;
    default:
      return GameUI::State::GiftBus_Speed;
  }
}

// The gift button over the bus's roof; it opens the offer of the gift the
// bus carries, once a trip.
GameObject* GiftButton(GameObject* bus) {
  GameObject* canvas = GameObject::Create("BonusWorldLabels");
  canvas->AddComponent<engine::RectTransform>();
  auto* cv = canvas->AddComponent<engine::Canvas>();
  cv->sortingOrder = 2;
  GameObject* anchor = city_ui::Node(canvas, {"GiftBusAnchor", {0, 0}, {0, 0}, {0, 0}, {150, 150}});
  auto* follow = anchor->AddComponent<WorldAnchor>();
  follow->target = bus;
  follow->worldOffset = {0, 5.0f, 0};
  follow->canvas = cv;
  GameObject* content = city_ui::FillNode(anchor, "Content");
  follow->content = content;
  GameObject* button = city_ui::IconButton(content, {"GiftBusButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130}},
                                           "gift", city_ui::colors::kRed, nullptr);
  button->GetComponent<engine::Button>()->onClick.Add(
      button, [bus = engine::Ref<GameObject>(bus), self = engine::Ref<GameObject>(button)] {
        GiftBus* gift = bus ? bus->GetComponent<GiftBus>() : nullptr;
        if (GameUI* ui = GameUI::instance.Get(); ui && gift) ui->OpenDialogPanel(OfferOf(*gift));
        if (GameObject* b = self.Get()) b->SetActive(false);
      });
  return button;
}

void AddGiftBus() {
  GameObject* bus = BuildGiftBus();
  GameObject* button = GiftButton(bus);
  auto* trip = GameObject::Create("GiftBusTrip")->AddComponent<RecurringTrip>();
  trip->traveller = bus;
  trip->start = {-48, 0, kGiftLaneZ};
  trip->legs = {{{kGiftStopX, 0, kGiftLaneZ}, 11, engine::Ease::OutQuad},
                {{kGiftStopX, 0, kGiftLaneZ}, 9},
                {{48, 0, kGiftLaneZ}, 11, engine::Ease::InQuad}};
  trip->minWait = 70;
  trip->maxWait = 120;
  trip->wait = 40;
  trip->onDeparture = [ref = engine::Ref<GameObject>(button)] {
    if (GameObject* b = ref.Get()) b->SetActive(true);
  };
}

// ------------------------------------------------------------------ airdrop plane

constexpr Color kPlaneWhite = Color::Rgb(0xf4f6fb), kPlaneAccent = city_ui::colors::kSky;
constexpr engine::kit::Part kAirdropPlane[] = {
    {.name = "Fuselage", .shape = {.size = {5.2f, 0.9f, 0.9f}, .color = kPlaneWhite, .shadow = true}},
    {.name = "Nose", .shape = {.position = {2.75f, -0.05f, 0}, .size = {0.5f, 0.7f, 0.7f}, .color = kPlaneAccent}},
    {.name = "Cockpit",
     .shape = {.position = {1.9f, 0.35f, 0}, .size = {0.8f, 0.35f, 0.7f}, .color = Color::Rgb(0x22314a)}},
    {.name = "Wings",
     .shape = {.position = {0.3f, -0.1f, 0}, .size = {1.5f, 0.15f, 7.4f}, .color = kPlaneAccent, .shadow = true}},
    {.name = "TailFin", .shape = {.position = {-2.3f, 0.75f, 0}, .size = {0.8f, 1.3f, 0.15f}, .color = kPlaneAccent}},
    {.name = "TailWings", .shape = {.position = {-2.3f, 0.1f, 0}, .size = {0.7f, 0.12f, 2.6f}, .color = kPlaneAccent}},
    {.name = "Crate",
     .shape = {.position = {0, -0.95f, 0},
               .size = {0.9f, 0.9f, 0.9f},
               .color = Color::Rgb(0xb07a3c),
               .pattern = Pattern::Stripes,
               .patternColor = Color::Rgb(0x6b4423, 0.7f)}},
};

void AddPlane() {
  GameObject* plane = GameObject::Create("AirdropPlane");
  plane->SetActive(false);
  engine::kit::BuildParts(plane, kAirdropPlane);
  auto* trip = GameObject::Create("AirdropPlaneTrip")->AddComponent<RecurringTrip>();
  trip->traveller = plane;
  // Low over the station, so it crosses the middle of the view.
  trip->start = {-45, 10, 10};
  trip->legs = {{{45, 10, 10}, 14}};
  trip->minWait = 35;
  trip->maxWait = 60;
  trip->wait = 8;
}

// ------------------------------------------------------------------ components

void AddGiftBusController() {
  GameObject* o = GameObject::Create("GiftBusController");
  o->SetActive(false);
  auto* gifts = o->AddComponent<GiftBusController>();
  for (int i = 0; i < kGiftPanels; ++i)
    if (GameObject* panel = Named("GiftBoostPanel" + std::to_string(i))) gifts->panels.emplace_back(panel);
  o->SetActive(true);
}

void AddPlaneManager() {
  GameObject* o = GameObject::Create("PlaneManager");
  o->SetActive(false);
  auto* plane = o->AddComponent<PlaneManager>();
  plane->PlaneButton = NamedComponent<engine::Button>("PlaneButton");
  plane->TutorialArrow = Named("TutorialArrow");
  o->SetActive(true);
}

void AddSubscription() {
  // On an object of its own, not on the panel: the timer counts while the
  // panel is closed.
  GameObject* o = GameObject::Create("SubscriptionUI");
  o->SetActive(false);
  auto* vip = o->AddComponent<SubscriptionUI>();
  vip->remainingTimeText = NamedComponent<engine::Text>("remainingTimeText");
  vip->ClaimButton = Named("VIPClaimButton");
  vip->VIPRewards = Named("VIPRewards");
  o->SetActive(true);
}

}  // namespace

void AddBonusSystems(int) {
  AddGiftBusController();
  AddPlaneManager();
  AddSubscription();
  AddGiftBus();
  AddPlane();
}
