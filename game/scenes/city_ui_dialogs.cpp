// The dialog panels of the main screen: one child of "DialogPanels" per
// dialog state, named after it, each a dimmed backdrop with a card, a title
// ribbon and a close button. The panels whose contents this screen owns
// (welcome back, level up, airdrop, the boost offers) get them here; the
// others are frames that later features fill.
#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/reward_button.h"
#include "game/rewards/set_ad_source_on_click.h"
#include "game/scenes/city_ui_parts.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"
#include "game/ui/pop_in.h"

namespace city_ui {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using State = GameUI::State;

namespace {

// One row per dialog. A row that leaves out the size gets the default 920 by 1000 card; the other
// fields feed the header and the state that names the panel.
struct DialogDef {
  State state;
  const char* title;
  const char* icon;
  Color accent;
  Vec2 size{920, 1000};
};

// BuildDialogPanels walks this table once, so a state without a row here gets no panel. Card
// heights follow the contents: the welcome-back card is taller than the default because its three
// text blocks and two buttons would overlap on a 1000-unit card.
const DialogDef kDialogs[] = {
    {State::WelcomeBackPanel, "ui_welcome_back", "clock", colors::kBlue, {920, 1240}},
    {State::SettingsPanel, "ui_settings", "gear", colors::kMuted, {920, 1260}},
    {State::ProfitBoostPanel, "ui_boost_profit", "chart", colors::kGold, {920, 900}},
    {State::FreeRewardPanel, "ui_free", "gift", colors::kGreen},
    {State::BuildGasTank1Panel, "ui_gas_tank", "bolt", colors::kOrange},
    {State::BuildGasTank2Panel, "ui_gas_tank", "bolt", colors::kOrange},
    {State::BuildBankPanel, "ui_bank", "coin", colors::kGold},
    {State::MapPanel, "ui_map", "map", colors::kBlue, {960, 1400}},
    {State::AirdropPanel, "ui_airdrop", "gift", colors::kSky, {920, 1060}},
    {State::LevelUpPanel, "ui_level_up", "trophy", colors::kPurple, {920, 1060}},
    {State::DailyRewardPanel, "ui_daily_rewards", "gift", colors::kRed, {960, 1300}},
    {State::QuestsPanel, "ui_quests", "trophy", colors::kPurple, {960, 1300}},
    {State::TimeTravelPanel, "ui_time_travel", "clock", colors::kSky},
    {State::ProfitBoostAd, "ui_boost_profit", "chart", colors::kGold},
    {State::TimeBoost, "ui_time_travel", "clock", colors::kSky},
    {State::SpeedBoost, "ui_boost_speed", "bolt", colors::kSky, {920, 900}},
    {State::SuperBus, "ui_golden_bus", "bus", colors::kGold, {920, 820}},
    {State::RushHour, "ui_rush_hour", "clock", colors::kOrange, {920, 820}},
    {State::RewardPanel, "ui_courier", "gift", colors::kGreen},
    {State::Build, "ui_upgrade", "cart", colors::kGreenDark, {980, 1400}},
    {State::GiftBus_Speed, "ui_gift", "bus", colors::kSky},
    {State::GiftBus_Ticket, "ui_gift", "bus", colors::kGold},
    {State::GiftBus_Capacity, "ui_gift", "bus", colors::kGreen},
    {State::UpgradeGift, "ui_free_upgrade", "gift", colors::kPurple},
    {State::HalfCostGift, "ui_half_cost", "cart", colors::kGreen},
    {State::Mg_Ticket, "ui_ticket_desk", "star", colors::kBlue},
    {State::Mg_Change, "ui_exchange_desk", "star", colors::kGreen},
    {State::Mg_FastFood, "ui_burger_counter", "star", colors::kOrange},
    {State::After_Mg, "ui_mini_game_result", "star", colors::kGold},
};

// Looks the screen up at tap time and does nothing when there is none. Both the close buttons and
// the collect buttons end here, so DialogClose is the one way out of a dialog in these builders.
void CloseDialog() {
  if (GameUI::instance) GameUI::instance->DialogClose();
}

// The frame: backdrop, card, ribbon with the title, close button. Returns
// the card's content area.
GameObject* Frame(GameObject* panels, const DialogDef& d) {
  GameObject* panel = FillNode(panels, std::string(GameUI::StateName(d.state)));
  auto* dim = Picture(panel, "rect", Color::Rgb(0x0a1424, 0.62f));
  dim->raycastTarget = true;  // the city below does not take taps while a dialog is open
  // Shared by the shadow and the card so that both have the same place and size. Each also gets
  // its own PopIn, because they are siblings and animating one would leave the other behind.
  const NodeDef cardDef{"Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, d.size};
  DropShadow(panel, cardDef, 64)->AddComponent<PopIn>();
  GameObject* card = Node(panel, cardDef);
  Picture(card, "rounded", colors::kSheet, 64);
  card->AddComponent<PopIn>();
  GameObject* top = Node(card, {"Header", {0, 1}, {1, 1}, {0, -90}, {0, 180}});
  Picture(top, "rounded", d.accent, 64);
  // Covers the lowest 60 of the header's 180 units with a plain rectangle, so the header's rounded
  // bottom corners do not show against the sheet.
  GameObject* band = Node(card, {"HeaderBand", {0, 1}, {1, 1}, {0, -150}, {0, 60}});
  Picture(band, "rect", d.accent);
  GameObject* icon = Node(card, {"Icon", {0, 1}, {0, 1}, {100, -90}, {96, 96}});
  Picture(icon, d.icon, Color::White());
  // The title is 360 narrower than the card, 180 on each side. That clears the icon, which ends
  // 148 from the left edge, and keeps the text centred on the card.
  TermLabel(Node(card, {"Title", {0, 1}, {1, 1}, {0, -90}, {-360, 110}}), d.title,
            {.size = 64, .color = Color::White(), .shadow = true});
  GameObject* close =
      ColorButton(card, {"CloseButton", {1, 1}, {1, 1}, {-30, -30}, {110, 110}}, colors::kRed, CloseDialog, "circle");
  GameObject* cross = FillNode(close, "Cross", 28);
  Picture(cross, "cross", Color::White());
  // Stretches with the card and stays below the header. On a 1000-unit card it is 760 high and
  // centred 90 below the middle, so it begins 210 under the top edge, 30 below the header, and
  // ends 30 above the bottom.
  GameObject* content = Node(card, {"Content", {0, 0}, {1, 1}, {0, -90}, {-60, -240}});
  // Hidden from the start; the caller still adds the contents afterwards, under the inactive
  // panel.
  panel->SetActive(false);
  return content;
}

// The position is measured from the bottom centre of the content, so the button keeps its distance
// from the bottom edge whatever the card's height.
GameObject* CollectButton(GameObject* content, const char* name, Vec2 position, std::function<void()> pay) {
  GameObject* b =
      ColorButton(content, {name, {0.5f, 0}, {0.5f, 0}, position, {420, 130}}, colors::kGreen, [pay = std::move(pay)] {
        // The payment comes first and the dialog closes only once it has returned; `pay` therefore
        // runs with the dialog still open.
        pay();
        CloseDialog();
      });
  TermLabel(FillNode(b, "Label", 10), "collect", {.size = 56, .color = Color::White(), .shadow = true});
  return b;
}

// An advertisement offer of a dialog: greyed out while no advertisement is
// ready, so a tap never closes the dialog for nothing.
RewardButton* AdOffer(GameObject* content, const NodeDef& d, AdHandler::SourceButton source) {
  // The button pays nothing by itself here. AdButton ties it to the advertisement's readiness, and
  // the source set below tells which offer the advertisement is for, so each caller must pass its
  // own value.
  RewardButton* offer = MakeRewardButton(content, d);
  offer->gameObject()->AddComponent<AdButton>();
  offer->gameObject()->AddComponent<SetAdSourceOnClick>()->ThisButtonShowsAdFor = source;
  return offer;
}

// `y` counts from the top of the content, negative downwards. Glow and coin share one centre, and
// the glow is created first so that it lies behind the coin.
GameObject* BigCoin(GameObject* content, float y) {
  GameObject* glow = Node(content, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, y}, {340, 340}});
  Picture(glow, "glow", Color::Rgb(0xffe27a, 0.9f));
  GameObject* coin = Node(content, {"Coin", {0.5f, 1}, {0.5f, 1}, {0, y}, {190, 190}});
  Picture(coin, "coin", Color::White());
  return coin;
}

// Texts hang from the top and buttons stand on the bottom. The 1240 card leaves 1000 units of
// content: the last text ends 610 from the top and the upper button starts at 680, so a lower card
// or another line of text soon makes them collide.
void WelcomeBackContent(GameObject* content, GameUI& ui) {
  BigCoin(content, -125);
  GameObject* info = Node(content, {"IdleRewardsInfo", {0.5f, 1}, {0.5f, 1}, {0, -330}, {800, 170}});
  // The AMOUNT parameter starts empty; the label is handed to GameUI so that the sum can be put in
  // later without rebuilding the text.
  ui.IdleRewardsInfoTextParam =
      TermLabel(info, "ui_idle_rewards_info", {.size = 46, .color = colors::kInk}, {{"AMOUNT", ""}});
  info->GetComponent<engine::Text>()->wrap = true;
  // How long the player was away, and a word when only part of it counted.
  ui.IdleTimeAwayTextParam = TermLabel(Node(content, {"IdleTimeAway", {0.5f, 1}, {0.5f, 1}, {0, -450}, {800, 70}}),
                                       "ui_time_away", {.size = 42, .color = colors::kInk}, {{"VALUE", ""}});
  GameObject* capped = Node(content, {"IdleTimeCapped", {0.5f, 1}, {0.5f, 1}, {0, -550}, {820, 120}});
  ui.IdleTimeCappedTextParam =
      TermLabel(capped, "ui_time_away_capped", {.size = 36, .color = engine::Color::Rgb(0xa8321a)}, {{"VALUE", ""}});
  capped->GetComponent<engine::Text>()->wrap = true;
  // Starts hidden, unlike the time-away line above it, because it applies only to some absences.
  capped->SetActive(false);
  ui.IdleX3Reward = AdOffer(content, {"IdleX3Reward", {0.5f, 0}, {0.5f, 0}, {0, 250}, {560, 140}},
                            AdHandler::SourceButton::WelcomeBack);
  // The tap handler fetches GameUI::instance instead of capturing `ui`, so it holds no reference
  // that could outlive the screen.
  CollectButton(content, "WelcomeBackCollectButton", {0, 80}, [] {
    if (GameUI::instance) GameUI::instance->PayOfflineEarnings();
  });
}

// Same layout as the welcome-back dialog: tripling offer at 250, plain collect at 80. The amount
// is a plain label without a translation term, blank until GameUI writes it.
void LevelUpContent(GameObject* content, GameUI& ui) {
  BigCoin(content, -125);
  ui.LevelUpRewardInfoText =
      Label(Node(content, {"LevelUpRewardInfoText", {0.5f, 1}, {0.5f, 1}, {0, -320}, {800, 120}}), "",
            {.size = 80, .color = colors::kInk});
  ui.LevelUpX3RewardButton = AdOffer(content, {"LevelUpX3RewardButton", {0.5f, 0}, {0.5f, 0}, {0, 250}, {560, 140}},
                                     AdHandler::SourceButton::LevelUp);
  CollectButton(content, "LevelUpCollectButton", {0, 80}, [] {
    if (GameUI::instance) GameUI::instance->PayLevelUpReward();
  });
}

// Both choices are reward buttons kept in GameUI, so no CollectButton is used and nothing here
// closes the dialog. The free one gets neither AdButton nor an advertisement source, so it does
// not depend on an advertisement being ready.
void AirdropContent(GameObject* content, GameUI& ui) {
  BigCoin(content, -150);
  ui.AirdropRewardButton = AdOffer(content, {"AirdropRewardButton", {0.5f, 0}, {0.5f, 0}, {0, 250}, {560, 140}},
                                   AdHandler::SourceButton::AirDrop);
  ui.AirdropFreeButton =
      MakeRewardButton(content, {"AirdropFreeButton", {0.5f, 0}, {0.5f, 0}, {0, 80}, {560, 140}}, true);
}

// An offer: a picture and the button that asks for the advertisement.
// Returns the button; `buttonName` and `labelTerm` let the boost offers carry
// the names and words the boosts use. Without `click` the button's request
// is wired later, by the components that own the offer.
GameObject* OfferContent(GameObject* content, const char* icon, Color color, void (GameUI::*click)(),
                         const char* buttonName = "WatchButton", const char* labelTerm = "ui_watch",
                         engine::LocalizedText** labelOut = nullptr) {
  GameObject* glow = Node(content, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, -140}, {320, 320}});
  Picture(glow, "glow", Color::Rgb(0xffffff, 0.9f));
  GameObject* picture = Node(content, {"Picture", {0.5f, 1}, {0.5f, 1}, {0, -140}, {190, 190}});
  Picture(picture, icon, color);
  GameObject* watch =
      ColorButton(content, {buttonName, {0.5f, 0}, {0.5f, 0}, {0, 80}, {480, 130}}, colors::kOrange, [click] {
        // `click` is a pointer to a GameUI method, called on the live instance. When it is null
        // the tap does nothing here, and only listeners added later act on it.
        if (click && GameUI::instance) (GameUI::instance.Get()->*click)();
      });
  GameObject* video = Node(watch, {"Video", {0, 0.5f}, {0, 0.5f}, {80, 0}, {80, 80}});
  Picture(video, "video", Color::White());
  // The label's object is named after its button, for example "AddProfitBoostButtonText", so
  // renaming a button renames its label too. It is shifted right to leave room for the video icon.
  engine::LocalizedText* label =
      TermLabel(Node(watch, {std::string(buttonName) + "Text", {0, 0}, {1, 1}, {40, 0}, {-120, -10}}), labelTerm,
                {.size = 52, .color = Color::White(), .shadow = true});
  if (labelOut) *labelOut = label;
  return watch;
}

// What a boost has left: a bar with the time on it and the six marks of the
// streak of boosts taken in a row. The boosts fill them in by name.
void BoostGauge(GameObject* content, const std::string& bar, const std::string& time, const std::string& marks,
                Color color) {
  GameObject* track = Node(content, {bar, {0.5f, 1}, {0.5f, 1}, {0, -300}, {660, 56}});
  Picture(track, "pill", Color::Rgb(0x1b3a6b, 0.18f));
  // Has no width of its own: it is pinned to the left edge with its pivot there, and the slider
  // that takes it as fillRect sets how far it reaches.
  GameObject* fill = Node(track, {"Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
  Picture(fill, "pill", color);
  auto* slider = track->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->interactable = false;  // it shows time; it takes no input
  // A slider that takes no input is tinted with its disabled colour; white leaves the bar's
  // colours unchanged.
  slider->disabledColor = Color::White();
  Label(Node(track, {time, {0, 0}, {1, 1}, {0, 0}, {-20, -6}}), "", {.size = 38, .color = colors::kInk});
  for (int i = 0; i < 6; ++i) {
    // Centres the six marks on the content: i = 0 gives x = -215 and i = 5 gives 215, with 86
    // between centres and so 34 between marks 52 wide.
    const Vec2 at{(i - 2.5f) * 86.0f, -390};
    Picture(Node(content, {"Mark", {0.5f, 1}, {0.5f, 1}, at, {52, 52}}), "circle", Color::Rgb(0x1b3a6b, 0.15f));
    // The gold star lies exactly over the pale circle. The circle stays visible as an empty slot,
    // and the star, numbered 0 to 5 after the prefix, is switched on when that step of the streak
    // is taken.
    GameObject* mark = Node(content, {marks + std::to_string(i), {0.5f, 1}, {0.5f, 1}, at, {52, 52}});
    Picture(mark, "star", colors::kGold);
    mark->SetActive(false);
  }
}

}  // namespace

// The dialogs go on a canvas of their own rather than the main screen's, which is why the first
// argument is left unnamed. Each table row becomes a hidden frame, and the switch then fills the
// ones whose contents belong here.
void BuildDialogPanels(GameObject*, GameUI& ui) {
  // Dialogs and pop-ups draw over everything else of the screen.
  GameObject* canvas = GameObject::Create("DialogCanvas");
  canvas->AddComponent<engine::RectTransform>();
  // Above the main screen (10) and the tutorial pop-ups (15), so an open dialog covers both.
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
  GameObject* panels = FillNode(canvas, "DialogPanels");
  ui.DialogPanels = panels;
  for (const DialogDef& d : kDialogs) {
    GameObject* content = Frame(panels, d);
    switch (d.state) {
      case State::WelcomeBackPanel:
        WelcomeBackContent(content, ui);
        break;
      case State::LevelUpPanel:
        LevelUpContent(content, ui);
        break;
      case State::AirdropPanel:
        AirdropContent(content, ui);
        break;
      case State::ProfitBoostPanel:
        OfferContent(content, "chart", colors::kGold, &GameUI::ProfitBoostClick, "AddProfitBoostButton", "add_2_hours");
        // These names are what the boost looks its gauge up by, so they must keep this exact
        // spelling on both sides.
        BoostGauge(content, "RemaningProfitBoostProgress", "RemainingProfitBoostTimeText", "CounterPoints",
                   colors::kGold);
        break;
      case State::SpeedBoost:
        OfferContent(content, "bolt", colors::kSky, &GameUI::SpeedBoostClick, "AddSpeedBoostButton", "ui_boost_speed");
        BoostGauge(content, "RemaningSpeedBoostProgress", "RemainingSpeedBoostTimeText", "SpeedBoostCounterPoints",
                   colors::kSky);
        break;
      case State::RushHour:
        // No click method is given: the component that owns the rush hour finds the button and
        // wires the request, and the golden bus below works the same way.
        OfferContent(content, "clock", colors::kOrange, nullptr, "RushHourWatchButton");
        break;
      case State::SuperBus:
        OfferContent(content, "bus", colors::kGold, nullptr, "GoldenBusWatchButton");
        break;
      // The remaining states keep an empty "Content" node for their own features to fill.
      default:
        break;
    }
  }
  // Comes after the panels and receives the dialog canvas, not the main one, so the pop-ups share
  // the dialogs' place above the rest of the screen.
  BuildPopUps(canvas, ui);
}

}  // namespace city_ui
