// The main screen's heads-up display: balance, profit per minute, gems and
// the queue at the top, the dialog and boost buttons down the sides, and the
// small pop-ups that come and go over the city.
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/presentation/active_duration.h"
#include "game/progression/player_level_handler.h"
#include "game/scenes/city_ui_parts.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"
#include "game/ui/panel_button.h"
#include "game/ui/pop_in.h"
#include "game/ui/save_warning.h"

namespace city_ui {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vec2;
using State = GameUI::State;

namespace {

// Anchors are fractions of the parent with y counted upward, so {1, 1} is the top right corner.
// Used as both anchorMin and anchorMax, such a point pins the node there and its position becomes
// an offset: {-140, -100} puts the centre 140 left of the right edge and 100 below the top.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1};
// Real seconds the danger-zone bonus stays on screen.
constexpr float kDangerPopUpSeconds = 2.5f;

// A dark pill with an icon on its left and a label filling the rest.
Text* HudPill(GameObject* parent, const NodeDef& d, const char* icon, float textSize, Color textColor,
              GameObject** pillOut = nullptr) {
  // The shadow is added before the face so that it lies behind it. Both are children of the pill,
  // as is the label, so switching the pill off hides them together.
  GameObject* pill = Node(parent, d);
  DropShadow(pill, {"Back", {0, 0}, {1, 1}, {0, 0}, {0, 0}}, d.size.y * 0.5f);
  Picture(FillNode(pill, "Back"), "pill", colors::kHudPill);
  if (icon) {
    // For a pill 100 high, s is 82 and the centre lands at x = 51, so the icon spans 10 to 92 with
    // 9 clear above and below.
    const float s = d.size.y - 18;
    GameObject* glyph = Node(pill, {"Icon", {0, 0.5f}, {0, 0.5f}, {s * 0.5f + 10, 0}, {s, s}});
    Picture(glyph, icon, Color::White());
  }
  // The label runs from left + 12 to 12 short of the pill's right edge. In the 230 by 100 queue
  // pill left is 100, so the box is 230 - 124 = 106 wide, shifted right by 50, and spans 112 to
  // 218. Without an icon left is 20 and the box starts at 32.
  const float left = icon ? d.size.y : 20;
  GameObject* text = Node(pill, {"Text", {0, 0}, {1, 1}, {left * 0.5f, 0}, {-left - 24, -8}});
  // The return value is the label, whose text changes; pillOut is for a caller that must show or
  // hide the whole pill, as the boost timer does.
  if (pillOut) *pillOut = pill;
  return Label(text, "", {.size = textSize, .color = textColor, .shadow = true});
}

void TopBar(GameObject* canvas, GameUI& ui) {
  // Balance: the coin icon comes with the amount text.
  GameObject* balance = nullptr;
  ui.CurrentBalanceText = HudPill(canvas, {"BalancePill", kTopCentre, kTopCentre, {0, -100}, {480, 124}}, nullptr, 74,
                                  Color::White(), &balance);
  // Clears the balance above it: that pill reaches down to 100 + 62 = 162 and this one starts at
  // 204 - 32 = 172.
  GameObject* profit = Node(canvas, {"ProfitPerMinute", kTopCentre, kTopCentre, {0, -204}, {420, 64}});
  Picture(profit, "pill", Color::Rgb(0x10233f, 0.6f));
  GameObject* profitIcon = Node(profit, {"Icon", {0, 0.5f}, {0, 0.5f}, {40, 0}, {44, 44}});
  Picture(profitIcon, "chart", colors::kGold);
  GameObject* profitText = Node(profit, {"Text", {0, 0}, {1, 1}, {24, 0}, {-80, -6}});
  // The localized term holds a VALUE parameter, so updates replace the parameter rather than the
  // text. Despite the field's name, the term is the per-minute one.
  ui.ProfitPerSecondTextParam = TermLabel(profitText, "ui_profit_per_minute",
                                          {.size = 40, .color = colors::kGold, .shadow = true}, {{"VALUE", "0"}});

  ui.CurrentGemBalanceText =
      HudPill(canvas, {"GemsPill", kTopRight, kTopRight, {-140, -100}, {230, 100}}, nullptr, 54, Color::White());
  ui.CurrentStationQueueInfo =
      HudPill(canvas, {"QueuePill", kTopLeft, kTopLeft, {140, -100}, {230, 100}}, "person", 50, Color::White());
}

// The player level: level text, progress bar and rank, and the button that
// appears when the next level can be taken. The player level component
// finds them by name.
void PlayerLevel(GameObject* canvas) {
  GameObject* pill = Node(canvas, {"PlayerLevel", kTopLeft, kTopLeft, {150, -230}, {250, 104}});
  DropShadow(pill, {"Back", {0, 0}, {1, 1}, {0, 0}, {0, 0}}, 40);
  Picture(FillNode(pill, "Back"), "rounded", colors::kHudPill, 40);
  Picture(Node(pill, {"Star", {0, 0.5f}, {0, 0.5f}, {40, 8}, {56, 56}}), "star", colors::kGold);
  // Text and bar stretch with the pill but are shifted right to clear the star, which ends at x =
  // 68: the text starts at 76 and the bar at 82.
  GameObject* level = Node(pill, {"PlayerLevelText", {0, 1}, {1, 1}, {34, -32}, {-84, 48}});
  TermLabel(level, "ui_player_level", {.size = 36, .color = Color::White(), .shadow = true}, {{"LEVEL", "0"}});
  GameObject* bar = Node(pill, {"playerProgressBar", {0, 0}, {1, 0}, {34, 26}, {-96, 20}});
  Picture(bar, "pill", Color::Rgb(0x000000, 0.45f));
  // Anchored to the bar's left edge with no width of its own, so the bar starts empty. The pivot
  // on the left keeps that edge in place when the slider widens it.
  GameObject* fill = Node(bar, {"Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
  Picture(fill, "pill", colors::kGold);
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->interactable = false;  // it shows progress; it takes no input
  // A slider that is not interactable takes its disabled colour; white leaves the picture's own
  // colours untinted.
  slider->disabledColor = Color::White();
  // A child of the canvas and not of the pill, so hiding the pill alone would leave the rank on
  // screen.
  GameObject* rank = Node(canvas, {"RankText", kTopLeft, kTopLeft, {150, -300}, {250, 40}});
  TermLabel(rank, "rank_newbie", {.size = 28, .color = Color::White(), .shadow = true});

  GameObject* up = ColorButton(
      canvas, {"LevelUpButton", kTopCentre, kTopCentre, {0, -300}, {380, 100}}, colors::kGold,
      [] {
        // The handler is looked up at the tap and not captured here, so the button can be built
        // before it exists; a tap without one does nothing.
        if (PlayerLevelHandler::instance) PlayerLevelHandler::instance->playerLevelUp();
      },
      "pill");
  Picture(Node(up, {"Icon", {0, 0.5f}, {0, 0.5f}, {56, 0}, {64, 64}}), "trophy", Color::White());
  TermLabel(Node(up, {"Label", {0, 0}, {1, 1}, {36, 0}, {-110, -12}}), "ui_level_up",
            {.size = 46, .color = Color::White(), .shadow = true});
  up->SetActive(false);
}

void SideButtons(GameObject* canvas, GameUI& ui) {
  // The buttons in the left column are 170 apart (400, 570, 740, 910), which leaves 34 between
  // faces 136 high. Keep that step when adding one.
  const Vec2 size{136, 136};
  // Left: where the player goes next.
  MakePanelButton(canvas, {"SettingsButton", kTopRight, kTopRight, {-90, -232}, {104, 104}}, "gear", colors::kMuted,
                  State::SettingsPanel);
  // MakePanelButton returns the PanelButton component, so its object is fetched for the badge to
  // hang on. As a child, the badge moves and hides with the button.
  GameObject* map = MakePanelButton(canvas, {"MapButton", kTopLeft, kTopLeft, {100, -400}, size}, "map", colors::kBlue,
                                    State::MapPanel)
                        ->gameObject();
  ui.MapNotification = Badge(map, "MapNotification");
  MakePanelButton(canvas, {"QuestsButton", kTopLeft, kTopLeft, {100, -570}, size}, "trophy", colors::kPurple,
                  State::QuestsPanel);
  GameObject* daily = MakePanelButton(canvas, {"DailyRewardButton", kTopLeft, kTopLeft, {100, -740}, size}, "gift",
                                      colors::kRed, State::DailyRewardPanel)
                          ->gameObject();
  ui.DailyRewardsNotificationBadge = Badge(daily, "DailyRewardsNotificationBadge");
  MakePanelButton(canvas, {"BuldButton", kTopLeft, kTopLeft, {100, -910}, size}, "cart", colors::kGreenDark,
                  State::Build);

  // Right: boosts.
  MakePanelButton(canvas, {"ProfitBoostButton", kTopRight, kTopRight, {-100, -400}, size}, "chart", colors::kGold,
                  State::ProfitBoostPanel);
  GameObject* timer = nullptr;
  // Fits between the two boost buttons: the upper one ends at 400 + 68 = 468, the timer spans 470
  // to 530, and the lower one starts at 532. A taller timer would overlap them.
  ui.ProfitBoostMainTimer = HudPill(canvas, {"ProfitBoostTimerObj", kTopRight, kTopRight, {-100, -500}, {190, 60}},
                                    nullptr, 36, colors::kGold, &timer);
  ui.ProfitBoostTimerObj = timer;
  // Hides the pill with its shadow and label; switching off only the text would leave an empty
  // pill behind.
  timer->SetActive(false);

  GameObject* speed = MakePanelButton(canvas, {"SpeedBoostButton", kTopRight, kTopRight, {-100, -600}, size}, "bolt",
                                      colors::kSky, State::SpeedBoost)
                          ->gameObject();
  ui.SpeedBoostButton = speed;
  // Shares its centre with the speed boost button and is larger, 200 by 150 against 136 by 136, so
  // it covers the button while shown. Both go to ui so that they can be switched separately.
  GameObject* info = Node(canvas, {"SpeedBoostInfo", kTopRight, kTopRight, {-100, -600}, {200, 150}});
  Picture(info, "rounded", colors::kHudPill, 40);
  Label(Node(info, {"Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {190, 60}}), "2x",
        {.size = 52, .color = colors::kSky, .shadow = true});
  GameObject* left = Node(info, {"Remaining", {0.5f, 0}, {0.5f, 0}, {0, 42}, {190, 56}});
  ui.SpeedBoostRemainingText = Label(left, "", {.size = 38, .color = Color::White()});
  ui.SpeedBoostInfo = info;
  info->SetActive(false);

  // The offers that come and go (see AddTimedOffers), in a column of their
  // own inside the boosts: clear of the bus at the stop and of the queue bar
  // over the station, and above the upgrade sheet's top edge.
  const Vec2 offerSize{128, 128};
  // At 240 from the right edge and 128 wide, the column spans 176 to 304, which leaves 8 between
  // it and the boosts, whose faces end at 168.
  GameObject* rush = MakePanelButton(canvas, {"RushHourButton", kTopRight, kTopRight, {-240, -310}, offerSize}, "clock",
                                     colors::kOrange, State::RushHour)
                         ->gameObject();
  rush->SetActive(false);
  GameObject* golden = MakePanelButton(canvas, {"GoldenBusButton", kTopRight, kTopRight, {-240, -480}, offerSize},
                                       "bus", colors::kGold, State::SuperBus)
                           ->gameObject();
  ui.GoldenBusButton = golden;
  golden->SetActive(false);
}

}  // namespace

void BuildPopUps(GameObject* canvas, GameUI& ui) {
  // Filled and shown by the passengers when one walks into danger.
  GameObject* danger = Node(canvas, {"DangerZonePopUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 380}, {760, 130}});
  Picture(danger, "rounded", Color::Rgb(0xeb5757, 0.94f), 40);
  GameObject* dangerIcon = Node(danger, {"Icon", {0, 0.5f}, {0, 0.5f}, {70, 0}, {80, 80}});
  Picture(dangerIcon, "info", Color::White());
  ui.DangerZonePopUpText = Label(Node(danger, {"DangerZonePopUpText", {0, 0}, {1, 1}, {50, 0}, {-150, -20}}), "",
                                 {.size = 42, .color = Color::White()});
  // Each bonus shows it for a moment; nothing else takes it down.
  danger->AddComponent<ActiveDuration>()->Lifetime = kDangerPopUpSeconds;
  danger->SetActive(false);
  ui.DangerZonePopUp = danger;

  // The reward-information panel: which reward arrived, and its collect button.
  GameObject* panel = Node(canvas, {"AdRewardPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0}});
  // Covers the whole canvas and takes raycasts, so taps outside the card land here and not on the
  // buttons or the city behind while the panel is up.
  auto* dim = Picture(panel, "rect", Color::Rgb(0x000000, 0.5f));
  dim->raycastTarget = true;
  // The shadow is a sibling placed before the card, not a child, so that it lies behind. It
  // therefore needs its own PopIn to appear in step with the card.
  DropShadow(panel, {"Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 640}}, 60)->AddComponent<PopIn>();
  GameObject* card = Node(panel, {"Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 640}});
  Picture(card, "rounded", colors::kCard, 60);
  card->AddComponent<PopIn>();
  GameObject* glow = Node(card, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, -190}, {360, 360}});
  Picture(glow, "glow", Color::Rgb(0xffe27a, 0.8f));
  struct IconDef {
    const char* name;
    const char* sprite;
    Color color;
    // A pointer to member names the GameUI field each icon is stored in, so a row of the table is
    // enough to build and register an icon.
    engine::Ref<GameObject> GameUI::*field;
  };
  const IconDef icons[] = {{"MoneyIcon", "coin", Color::White(), &GameUI::MoneyIcon},
                           {"RushHourIcon", "clock", colors::kOrange, &GameUI::RushHourIcon},
                           {"x2SpeedIcon", "bolt", colors::kSky, &GameUI::x2SpeedIcon},
                           {"HalfCost", "cart", colors::kGreen, &GameUI::HalfCost},
                           {"FreeUpgrade", "gift", colors::kPurple, &GameUI::FreeUpgrade}};
  for (const IconDef& def : icons) {
    // Every icon takes the same spot over the glow, so they would overlap if two were shown. All
    // start hidden, and whoever opens the panel must switch the previous one off.
    GameObject* icon = Node(card, {def.name, {0.5f, 1}, {0.5f, 1}, {0, -190}, {200, 200}});
    Picture(icon, def.sprite, def.color);
    ui.*def.field = icon;
    icon->SetActive(false);
  }
  GameObject* message = Node(card, {"Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {720, 120}});
  // One component fills both ui fields below: one is for changing the term, the other for its
  // AMOUNT parameter.
  engine::LocalizedText* text =
      TermLabel(message, "ad_reward_text", {.size = 48, .color = colors::kInk}, {{"AMOUNT", ""}});
  // Labels are built on a single line; this one has to hold a sentence, and its box of 120 has
  // room for two lines at size 48.
  message->GetComponent<engine::Text>()->wrap = true;
  ui.AdRewardInfoMessageLocalize = text;
  ui.AdRewardInfoMessageParam = text;
  GameObject* collect =
      ColorButton(card, {"AdRewardCollectButton", {0.5f, 0}, {0.5f, 0}, {0, 100}, {440, 120}}, colors::kGreen, [] {
        if (GameUI::instance) GameUI::instance->HideAdRewardInfo();
      });
  TermLabel(FillNode(collect, "Label", 10), "collect", {.size = 52, .color = Color::White(), .shadow = true});
  ui.AdRewardPanel = panel;
  // Hidden only once all its parts are built and registered. The icons have their own switches, so
  // showing the panel does not bring one up.
  panel->SetActive(false);
}

// Under the profit line, where it is seen without covering anything that is
// tapped; it takes no input.
void SaveWarningPill(GameObject* canvas) {
  // The component sits on the holder, which stays active, and only the child pill is switched off.
  // Hiding the holder instead would stop the component that has to bring the warning up.
  GameObject* holder = Node(canvas, {"SaveWarning", kTopCentre, kTopCentre, {0, -262}, {460, 52}});
  auto* warning = holder->AddComponent<SaveWarning>();
  GameObject* pill = FillNode(holder, "SaveWarningPill");
  Picture(pill, "pill", Color::Rgb(0xeb5757, 0.9f));
  warning->Message = TermLabel(FillNode(pill, "SaveWarningText", 6), "ui_save_failed",
                               {.size = 30, .color = Color::White(), .shadow = true});
  warning->Panel = pill;
  pill->SetActive(false);
}

// Expects a canvas and a live GameUI, whose fields TopBar and SideButtons fill. The level display
// and the save warning take no ui: the first is found by object names, and the second keeps its
// references in its own component.
void BuildHud(GameObject* canvas, GameUI& ui) {
  TopBar(canvas, ui);
  SaveWarningPill(canvas);
  PlayerLevel(canvas);
  SideButtons(canvas, ui);
}

}  // namespace city_ui
