// The upgrade side of the main screen: the upgrade manager, the bottom bar
// with the station, bus and crowd buttons, the sheet with the three panels of
// upgrade cards, and the overview of every purchase in the "Buld" dialog
// (the second button of each purchase lives there). The manager is wired to
// the city's scene objects by their names.
#include <string>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/progression/purchase.h"
#include "game/progression/upgrades_manager.h"
#include "game/scenes/city_ui_parts.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/buy_button.h"
#include "game/ui/slide_in.h"
#include "game/ui/tab_image_handler.h"
#include "game/ui/upgrade_tabs.h"

namespace city_ui {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::Vec2;
using UM = UpgradesManager;

namespace {

constexpr float kBottomBarHeight = 210;
constexpr float kSheetHeight = 1000;
constexpr float kCardHeight = 200;

// A purchase's card: its row in the purchase table and its look.
struct CardDef {
  const PurchaseRow& row;
  const char* icon;
  Color color;
};

struct CardLook {
  Purchase kind;
  const char* icon;
  Color color;
};
const CardLook kLooks[] = {
    {Purchase::BusTicket, "coin", colors::kGold},        {Purchase::BusSpeed, "bolt", colors::kSky},
    {Purchase::BusCapacity, "bus", colors::kOrange},     {Purchase::StationCapacity, "person", colors::kBlue},
    {Purchase::PeopleDensity, "person", colors::kGreen}, {Purchase::NextStation, "home", colors::kNavy},
    {Purchase::GasTank, "bolt", colors::kOrange},        {Purchase::Bank, "coin", colors::kGold},
    {Purchase::FoodStall, "heart", colors::kRed},        {Purchase::Billboard, "chart", colors::kPurple},
    {Purchase::Trees, "star", colors::kGreen},           {Purchase::Decorations, "heart", colors::kPurple},
};
static_assert(std::size(kLooks) == kPurchaseCount, "every purchase has a look");

CardDef CardOf(const PurchaseRow& row) {
  for (const CardLook& look : kLooks)
    if (look.kind == row.kind) return {row, look.icon, look.color};
  return {row, "star", colors::kNavy};
}

std::string Suffix(const char* base, const char* suffix) { return std::string(base) + suffix; }

// One row: icon with its level badge, title, value, and the price button
// over what shows once the button hides (a "Maxed" label or a check mark).
void Card(GameObject* list, UM& manager, const CardDef& d, bool overview) {
  const PurchaseRow& row = d.row;
  UM::PurchaseViews& views = manager.Views(row.kind);
  const bool hasLevel = row.rule != PurchaseRule::Building;
  const bool hasValue = row.rule == PurchaseRule::Level;
  const bool hint = row.rule == PurchaseRule::StationStep;  // the station building's "what the next one gives"
  const char* buttonSuffix = overview ? "BuyButton2" : "BuyButton";
  GameObject* card =
      Node(list, {Suffix(row.name, overview ? "Row" : "Card"), {0, 1}, {1, 1}, {0, 0}, {0, kCardHeight}});
  Picture(card, "rounded", colors::kCard, 40);
  GameObject* iconBack = Node(card, {"IconBack", {0, 0.5f}, {0, 0.5f}, {100, 0}, {140, 140}});
  Picture(iconBack, "circle", d.color);
  Picture(Node(iconBack, {"Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84}}), d.icon, Color::White());
  if (hasLevel && !overview) {
    GameObject* badge = Node(iconBack, {"LevelBadge", {1, 0}, {1, 0}, {-6, 14}, {70, 70}});
    Picture(badge, "circle", colors::kNavy);
    views.level = Label(FillNode(badge, Suffix(row.name, "Level"), 6), "0", {.size = 36, .color = Color::White()});
  }
  const bool twoLines = (hasValue || hint) && !overview;
  GameObject* title = Node(card, {"Title", {0, 0.5f}, {1, 0.5f}, {-80, twoLines ? 34.0f : 0.0f}, {-560, 64}});
  TermLabel(title, row.title, {.size = 48, .color = colors::kInk, .align = Text::Align::Left});
  if (twoLines) {
    GameObject* value = Node(card, {Suffix(row.name, "Value"), {0, 0.5f}, {1, 0.5f}, {-80, -36}, {-560, 56}});
    Text* text = Label(value, "", {.size = 40, .color = colors::kBlue, .bold = hasValue, .align = Text::Align::Left});
    if (hasValue) views.value = text;
    if (hint) manager.informative = engine::LocalizeLabel(text, "bus_capacity_ticket", {{"VALUE", "5"}});
  }
  const NodeDef buttonDef{Suffix(row.name, buttonSuffix), {1, 0.5f}, {1, 0.5f}, {-175, 0}, {310, 130}};
  GameObject* maxed =
      Node(card, {"Maxed", buttonDef.anchorMin, buttonDef.anchorMax, buttonDef.position, buttonDef.size});
  // Upgrades with levels read "Maxed" at their cap; a building shows it stands.
  if (row.rule == PurchaseRule::Building) {
    Picture(Node(maxed, {"Built", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}), "circle", colors::kGreen);
    Picture(Node(maxed, {"Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}}), "check", Color::White());
  } else {
    TermLabel(maxed, "maxed", {.size = 46, .color = colors::kGreenDark});
  }
  const Purchase kind = row.kind;
  BuyButton* buy = MakeBuyButton(card, buttonDef, [kind] {
    if (UM::instance) UM::instance->Buy(kind);
  });
  (overview ? views.overview : views.sheet) = buy;
}

// A scrolling list filling `parent`; returns the content the cards go in.
GameObject* List(GameObject* parent, const std::string& name) {
  GameObject* viewport = FillNode(parent, name);
  auto* hit = Picture(viewport, "rect", Color::Clear());
  hit->raycastTarget = true;  // drags anywhere on the list scroll it
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  GameObject* content = Node(viewport, {"Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 18;
  layout->paddingTop = 10;
  layout->paddingBottom = 30;
  scroll->content = content->GetComponent<engine::RectTransform>();
  return content;
}

struct TabDef {
  const char* panel;
  const char* tab;
  const char* button;
  const char* title;
  const char* icon;
  Color color;
};
const TabDef kTabs[] = {
    {"StationPanel", "StationTab", "StationPanelButton", "ui_station", "home", colors::kBlue},
    {"BusPanel", "BusTab", "BusPanelButton", "ui_bus", "bus", colors::kOrange},
    {"CrowdPanel", "CrowdTab", "CrowdPanelButton", "ui_passenger_flow", "person", colors::kGreen},
};

void BottomBar(GameObject* canvas, Ref<UpgradeTabs> tabs) {
  GameObject* bar = Node(canvas, {"BottomBar", {0, 0}, {1, 0}, {0, 0}, {0, kBottomBarHeight}, {0.5f, 0}});
  Picture(bar, "rect", colors::kNavy)->raycastTarget = true;
  GameObject* lip = Node(bar, {"Lip", {0, 1}, {1, 1}, {0, 0}, {0, 8}, {0.5f, 0}});
  Picture(lip, "rect", Color::Rgb(0x2f5597));
  for (int32_t i = 0; i < 3; ++i) {
    const TabDef& t = kTabs[i];
    GameObject* b = ColorButton(
        bar, {t.button, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 1) * 345.0f, 0}, {320, 170}}, t.color,
        [i, tabs] {
          if (tabs) tabs->Toggle(i);
        },
        "rounded", 44);
    Picture(Node(b, {"Icon", {0.5f, 1}, {0.5f, 1}, {0, -62}, {88, 88}}), t.icon, Color::White());
    TermLabel(Node(b, {"Label", {0.5f, 0}, {0.5f, 0}, {0, 36}, {300, 56}}), t.title,
              {.size = 40, .color = Color::White(), .shadow = true});
  }
}

// In its own strip between the tabs and the cards, under the close button:
// how many levels a tap on a card's price buys.
void BuyAmountSwitch(GameObject* sheet, UM& manager) {
  GameObject* button = ColorButton(
      sheet, {"BuyAmountButton", {1, 1}, {1, 1}, {-184, -190}, {300, 80}}, colors::kNavy,
      [] {
        if (UM::instance) UM::instance->CycleBuyAmount();
      },
      "pill");
  engine::Text* text = Label(FillNode(button, "BuyAmountText", 8), "", {.size = 40, .color = Color::White()});
  manager.BuyAmountLabel = engine::LocalizeLabel(text, BuyAmount::Term(manager.CurrentBuyAmount()));
}

UpgradeTabs* Sheet(GameObject* canvas, UM& manager) {
  GameObject* sheet =
      Node(canvas, {"UpgradeSheet", {0, 0}, {1, 0}, {0, kBottomBarHeight - 40}, {0, kSheetHeight}, {0.5f, 0}});
  DropShadow(sheet, {"Back", {0, 0}, {1, 1}, {0, 0}, {0, 0}}, 60);
  Picture(FillNode(sheet, "Back"), "rounded", colors::kSheet, 60)->raycastTarget = true;

  auto* tabs = canvas->AddComponent<UpgradeTabs>();
  const Ref<UpgradeTabs> tabsRef = tabs;
  auto* images = canvas->AddComponent<TabImageHandler>();
  tabs->sheet = sheet;
  tabs->tabs = images;
  tabs->activeTabColor = Color::White();
  tabs->idleTabColor = Color::Rgb(0xd5dce8);
  Ref<engine::Image> TabImageHandler::*tabFields[] = {&TabImageHandler::stationTab, &TabImageHandler::busTab,
                                                      &TabImageHandler::crowdTab};
  const PurchaseTab panelTabs[] = {PurchaseTab::Station, PurchaseTab::Bus, PurchaseTab::Crowd};

  for (int32_t i = 0; i < 3; ++i) {
    const TabDef& t = kTabs[i];
    GameObject* tab = ColorButton(
        sheet, {t.tab, {0.5f, 1}, {0.5f, 1}, {(i - 1) * 300.0f - 60, -80}, {280, 110}}, Color::White(),
        [i, tabsRef] {
          if (tabsRef) tabsRef->Open(i);
        },
        "pill");
    images->*tabFields[i] = tab->GetComponent<engine::Image>();
    Picture(Node(tab, {"Icon", {0, 0.5f}, {0, 0.5f}, {56, 0}, {64, 64}}), t.icon, t.color);
    // A long name ("Passenger Flow") takes two lines rather than shrinking
    // out of reach of the eye.
    TermLabel(Node(tab, {"Label", {0, 0}, {1, 1}, {36, 0}, {-100, -10}}), t.title, {.size = 36, .color = colors::kInk})
        ->GetComponent<engine::Text>()
        ->wrap = true;

    // Under the tabs and the buy-amount switch, and ending above the bottom
    // bar, which overlaps the sheet's foot.
    GameObject* panel = Node(sheet, {t.panel, {0, 0}, {1, 1}, {0, -95}, {-48, -290}});
    GameObject* content = List(panel, "List");
    for (const PurchaseRow& row : purchases::All())
      if (row.tab == panelTabs[i]) Card(content, manager, CardOf(row), false);
    tabs->panels[static_cast<size_t>(i)] = panel;
  }
  GameObject* close = ColorButton(
      sheet, {"UpgradeSheetClose", {1, 1}, {1, 1}, {-80, -80}, {100, 100}}, colors::kNavy,
      [tabsRef] {
        if (tabsRef) tabsRef->Close();
      },
      "circle");
  Picture(FillNode(close, "Chevron", 26), "chevron", Color::White())->rotation = -90;
  BuyAmountSwitch(sheet, manager);
  sheet->AddComponent<SlideIn>();
  sheet->SetActive(false);
  for (auto& p : tabs->panels) p->SetActive(false);
  return tabs;
}

void Overview(UM& manager) {
  GameObject* panel = GameObject::FindIncludingInactive(GameUI::StateName(GameUI::State::Build));
  GameObject* content = nullptr;
  if (panel)
    for (engine::Transform* c : panel->transform().children())
      if (c->gameObject()->name == "Window")
        for (engine::Transform* w : c->children())
          if (w->gameObject()->name == "Content") content = w->gameObject();
  if (!content) {
    engine::Log::Warning("city UI: no overview dialog; the second buy buttons are left out");
    return;
  }
  GameObject* list = List(content, "List");
  // The overview: the second button of every purchase.
  for (const PurchaseRow& row : purchases::All()) Card(list, manager, CardOf(row), true);
}

// The city's objects that show what has been built, by name.
void LinkWorld(UM& m) {
  std::string missing;
  auto find = [&missing](const std::string& name) -> Ref<GameObject> {
    GameObject* o = GameObject::FindIncludingInactive(name);
    if (!o) missing += (missing.empty() ? "" : ", ") + name;
    return o;
  };
  for (size_t i = 0; i < m.StationBuilding.size(); ++i)
    m.StationBuilding[i] = find("StationBuilding" + std::to_string(i + 1));
  m.StationUpgradeParticle = find("StationUpgradeParticle");
  for (const PurchaseRow& row : purchases::All()) {
    UM::PurchaseViews& views = m.Views(row.kind);
    for (size_t i = 0; i < purchases::StageCount(row); ++i) {
      const BuildingStage& stage = row.stages[i];
      if (stage.concrete) views.stages[i].concrete = find(stage.concrete);
      views.stages[i].built = find(stage.built);
      views.stages[i].effect = find(stage.effect);
    }
  }
  if (!missing.empty()) engine::Log::Info("city UI: the city has no ", missing, " to show upgrades on");
}

}  // namespace

void BuildUpgradePanels(GameObject* canvas) {
  // Linked before the panels exist, so that a UI object can never stand in
  // for a building of the city.
  UM* manager = GameObject::Create("UpgradesManager")->AddComponent<UM>();
  LinkWorld(*manager);
  UpgradeTabs* tabs = Sheet(canvas, *manager);
  BottomBar(canvas, tabs);
  Overview(*manager);
}

}  // namespace city_ui
