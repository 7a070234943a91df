// The half-cost and free-upgrade offers and the speed-boost indicator, in
// the main screen's house look.
#include "game/scenes/city_boost_offers.h"

#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/randomly_repeat_activate.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"

namespace {

using namespace city_ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using State = GameUI::State;

constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1}, kBottomCentre{0.5f, 0};

// How often the offers come (real seconds): a few minutes apart, each for
// about half a minute, so they feel like a chance rather than a fixture.
struct OfferDef {
  State state;
  const char* button;
  const char* icon;
  Color color;
  const char* tag;  // a term, or with `tagIsTerm` off a text of figures
  bool tagIsTerm;
  float y;
  float minInactive, maxInactive, minActive, maxActive;
};
const OfferDef kOffers[] = {
    {State::HalfCostGift, "HalfCostGiftButton", "cart", colors::kGreen, "-50%", false, -1420, 120, 240, 25, 35},
    {State::UpgradeGift, "UpgradeGiftButton", "gift", colors::kPurple, "ui_free", true, -1590, 180, 300, 25, 35},
};

// The upgrade kinds of the free-upgrade offer, in the order of its tips.
struct KindDef {
  const char* icon;
  Color color;
  const char* title;
};
const KindDef kKinds[] = {
    {"person", colors::kGreen, "ui_passenger_flow"}, {"person", colors::kBlue, "ui_station_capacity"},
    {"coin", colors::kGold, "ui_ticket_price"},      {"bolt", colors::kSky, "ui_bus_speed"},
    {"bus", colors::kOrange, "ui_bus_capacity"},
};

// The buttons whose prices the half-cost window halves (building prices
// stay whole), and the bottom bar's buttons that lead to them.
const char* const kHalvedPrices[] = {
    "StationCapacityBuyButton", "NextStationBuyButton",   "BusTicketBuyButton",        "BusSpeedBuyButton",
    "BusCapacityBuyButton",     "PeopleDensityBuyButton", "StationCapacityBuyButton2", "NextStationBuyButton2",
    "BusTicketBuyButton2",      "BusSpeedBuyButton2",     "BusCapacityBuyButton2",     "PeopleDensityBuyButton2",
    "StationPanelButton",       "BusPanelButton",         "CrowdPanelButton",
};

GameObject* DialogContent(State state) {
  const std::string name(GameUI::StateName(state));
  GameObject* content = Descendant(GameObject::FindIncludingInactive(name), "Content");
  if (!content) engine::Log::Warning("boost offers: dialog \"", name, "\" has no content area");
  return content;
}

void CloseDialog() {
  if (GameUI::instance) GameUI::instance->DialogClose();
}

// ------------------------------------------------------------------ main screen

// The offer buttons come and go by themselves; a tap takes the offer, so
// the button leaves and its next appearance is a full pause away.
void OfferButtons(GameObject* layer) {
  for (const OfferDef& d : kOffers) {
    GameObject* driver = GameObject::Create(std::string(d.button) + "Schedule", &layer->transform());
    driver->SetActive(false);
    auto* repeat = driver->AddComponent<RandomlyRepeatActivate>();
    const engine::Ref<RandomlyRepeatActivate> repeatRef = repeat;
    const State state = d.state;
    GameObject* button =
        IconButton(layer, {d.button, kTopLeft, kTopLeft, {100, d.y}, {136, 136}}, d.icon, d.color, [repeatRef, state] {
          if (RandomlyRepeatActivate* r = repeatRef.Get()) {
            r->ResetTimer();
            if (GameObject* t = r->targetObj.Get()) t->SetActive(false);
          }
          // The free levels are drawn as the dialog opens, so they
          // are what it shows.
          if (state == State::UpgradeGift && BoostManager::instance) BoostManager::instance->GetUpdatePanel();
          if (GameUI::instance) GameUI::instance->OpenDialogPanel(state);
        });
    GameObject* tag = Node(button, {"Tag", {0.5f, 0}, {0.5f, 0}, {0, 4}, {128, 46}});
    Picture(tag, "pill", colors::kRed);
    const LabelDef tagLook{.size = 30, .color = Color::White()};
    if (d.tagIsTerm)
      TermLabel(FillNode(tag, "Text", 4), d.tag, tagLook);
    else
      Label(FillNode(tag, "Text", 4), d.tag, tagLook);
    engine::Tween::Scale(button->transform(), 1.08f, 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetRealTime();
    repeat->targetObj = button;
    repeat->minInactiveDuration = d.minInactive;
    repeat->maxInactiveDuration = d.maxInactive;
    repeat->minActiveDuration = d.minActive;
    repeat->maxActiveDuration = d.maxActive;
    button->SetActive(false);
    driver->SetActive(true);
  }
}

// Just above the bottom bar, out of the city's busy middle: the half-cost
// window's remaining time as a draining bar.
void HalfCostInformation(GameObject* layer) {
  GameObject* info = Node(layer, {"InformationImage", kBottomCentre, kBottomCentre, {0, 262}, {520, 84}});
  Picture(info, "pill", colors::kHudPill);
  Picture(Node(info, {"Icon", {0, 0.5f}, {0, 0.5f}, {52, 4}, {56, 56}}), "cart", colors::kGreen);
  TermLabel(Node(info, {"Label", {0, 0}, {1, 1}, {30, 8}, {-140, -30}}), "ui_half_cost",
            {.size = 38, .color = Color::White(), .shadow = true});
  GameObject* track = Node(info, {"Track", {0, 0}, {1, 0}, {30, 16}, {-140, 12}});
  Picture(track, "pill", Color::Rgb(0x000000, 0.45f));
  engine::Image* bar = Picture(FillNode(track, "Bar"), "pill", colors::kGreen);
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  info->SetActive(false);
}

// A small "-50%" on the corner of each halved price, inside the button's
// edge: the lists and the screen clip what sticks out.
void DiscountMarkers() {
  int index = 0;
  for (const char* name : kHalvedPrices) {
    GameObject* host = GameObject::FindIncludingInactive(name);
    if (!host) {
      engine::Log::Warning("boost offers: no \"", name, "\" to mark during the half-cost window");
      continue;
    }
    GameObject* marker = Node(host, {"discountImages" + std::to_string(index++), {1, 1}, {1, 1}, {-60, -4}, {104, 44}});
    Picture(marker, "pill", colors::kRed);
    Label(FillNode(marker, "Text", 3), "-50%", {.size = 30, .color = Color::White()});
    marker->SetActive(false);
  }
}

// Under the speed button, in the gap above the golden-bus button, so it
// hides no button: the speed boost runs, and for how long yet.
void SpeedBoostIndicator(GameObject* layer) {
  GameObject* pill = Node(layer, {"SpeedBoostObje", kTopRight, kTopRight, {-100, -690}, {184, 44}});
  Picture(pill, "pill", colors::kHudPill);
  Picture(Node(pill, {"Icon", {0, 0.5f}, {0, 0.5f}, {26, 0}, {34, 34}}), "bolt", colors::kSky);
  Label(Node(pill, {"SpeedBoostTimeText", {0, 0}, {1, 1}, {18, 0}, {-52, -4}}), "",
        {.size = 32, .color = colors::kSky, .shadow = true});
  pill->SetActive(false);
}

// ------------------------------------------------------------------ dialogs

// The orange advertisement button of an offer dialog: greyed while no
// advertisement is ready. The dialog closes first, so the reward message
// that follows is not under it.
GameObject* WatchButton(GameObject* content, const char* name, void (BoostManager::*request)()) {
  GameObject* o = ColorButton(content, {name, {0.5f, 0}, {0.5f, 0}, {0, 80}, {480, 130}}, colors::kOrange, [request] {
    CloseDialog();
    if (BoostManager* boosts = BoostManager::instance.Get()) (boosts->*request)();
  });
  Picture(Node(o, {"Video", {0, 0.5f}, {0, 0.5f}, {80, 0}, {80, 80}}), "video", Color::White());
  TermLabel(Node(o, {"Label", {0, 0}, {1, 1}, {40, 0}, {-120, -10}}), "ui_watch",
            {.size = 52, .color = Color::White(), .shadow = true});
  o->AddComponent<AdButton>();
  return o;
}

void InfoText(GameObject* content, const char* term, float y) {
  GameObject* info = Node(content, {"Info", kTopCentre, kTopCentre, {0, y}, {780, 130}});
  TermLabel(info, term, {.size = 44, .color = colors::kInk});
  info->GetComponent<engine::Text>()->wrap = true;
}

void HalfCostContent() {
  GameObject* content = DialogContent(State::HalfCostGift);
  if (!content) return;
  Picture(Node(content, {"Glow", kTopCentre, kTopCentre, {0, -170}, {360, 360}}), "glow", Color::Rgb(0xffffff, 0.9f));
  Picture(Node(content, {"Picture", kTopCentre, kTopCentre, {0, -170}, {200, 200}}), "cart", colors::kGreen);
  GameObject* tag = Node(content, {"Tag", kTopCentre, kTopCentre, {110, -90}, {170, 70}});
  Picture(tag, "pill", colors::kRed);
  Label(FillNode(tag, "Text", 4), "-50%", {.size = 44, .color = Color::White()});
  InfoText(content, "ui_half_cost_info", -400);
  WatchButton(content, "HalfCostWatchButton", &BoostManager::ShowHalfCostAd);
}

// One of the two offered upgrades: every kind's icon, of which the boost
// manager shows the drawn one, and the number of free levels.
void UpgradeTile(GameObject* content, int tip, float x) {
  GameObject* tile = Node(content, {"Tip" + std::to_string(tip), kTopCentre, kTopCentre, {x, -200}, {330, 320}});
  Picture(tile, "rounded", colors::kCard, 40);
  for (int kind = 0; kind < 5; ++kind) {
    const KindDef& k = kKinds[kind];
    GameObject* icon = FillNode(tile, "Tip" + std::to_string(tip) + "IconPool" + std::to_string(kind));
    GameObject* disc = Node(icon, {"Back", kTopCentre, kTopCentre, {0, -115}, {150, 150}});
    Picture(disc, "circle", k.color);
    Picture(Node(disc, {"Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90}}), k.icon, Color::White());
    TermLabel(Node(icon, {"Title", {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 70}}), k.title,
              {.size = 36, .color = colors::kInk});
    icon->SetActive(false);
  }
  GameObject* badge = Node(tile, {"LevelBadge", kTopRight, kTopRight, {-20, -20}, {110, 80}});
  Picture(badge, "pill", colors::kPurple);
  Label(FillNode(badge, "LevelText_" + std::to_string(tip), 6), "+1", {.size = 44, .color = Color::White()});
}

void UpgradeGiftContent() {
  GameObject* content = DialogContent(State::UpgradeGift);
  if (!content) return;
  UpgradeTile(content, 1, -195);
  UpgradeTile(content, 2, 195);
  Picture(Node(content, {"And", kTopCentre, kTopCentre, {0, -200}, {60, 60}}), "plus", colors::kPurple);
  InfoText(content, "ui_free_upgrade_info", -450);
  WatchButton(content, "UpgradeGiftWatchButton", &BoostManager::ShowUpgradeGiftsAd);
}

}  // namespace

void BuildBoostOffers(GameObject* canvasRoot) {
  if (!canvasRoot) {
    engine::Log::Warning("boost offers: no main screen canvas; the offers and the speed indicator are left out");
  } else {
    // Over the city and the side buttons, under the upgrade sheet: an open
    // sheet hides the offers rather than the cards it holds.
    GameObject* layer = FillNode(canvasRoot, "BoostOffers");
    if (GameObject* sheet = Descendant(canvasRoot, "UpgradeSheet"))
      layer->transform().SetSiblingIndex(sheet->transform().GetSiblingIndex());
    OfferButtons(layer);
    HalfCostInformation(layer);
    SpeedBoostIndicator(layer);
  }
  DiscountMarkers();
  HalfCostContent();
  UpgradeGiftContent();
}
